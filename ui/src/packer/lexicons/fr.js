// French: what a thought is, its fillers, and clock times in words ("à dix-huit heures").
import { clockFinder, before } from '../clock.js';

const HOURS = { une: 1, un: 1, deux: 2, trois: 3, quatre: 4, cinq: 5, six: 6, sept: 7, huit: 8, neuf: 9, dix: 10, onze: 11, douze: 12, treize: 13, quatorze: 14, quinze: 15, seize: 16, 'dix-sept': 17, 'dix sept': 17, 'dix-huit': 18, 'dix huit': 18, 'dix-neuf': 19, 'dix neuf': 19, vingt: 20, 'vingt et une': 21, 'vingt-deux': 22, 'vingt deux': 22, 'vingt-trois': 23, 'vingt trois': 23 };
const MINUTES = { cinq: 5, dix: 10, quinze: 15, vingt: 20, trente: 30, 'quarante-cinq': 45, 'quarante cinq': 45 };

export default {
  code: 'fr',
  chrono: 'fr',
  lead: /^(?:(?:et|mais|alors|donc|puis|bon|bref|ok|d'accord)\b,?\s+|note\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:j'ai|nous avons|on a)\s+(?:décidé|choisi|convenu|tranché)\s+(?:de\s+|que\s+|d')?/i },
    { re: /\b(?:c'est décidé|la décision est)\s*[:,]?\s*(?:que\s+|de\s+)?/i },
    { re: /\bon\s+(?:part|prend)\s+sur\s+/i },
  ],
  promiseTo: /\b(?:j'ai|nous avons|on a)\s+(?:promis|dit|assuré)\s+à\s+(.+?)\s+(?:que\s+(?:je|j'|nous|on)\s*|de\s+|d')/i,
  promise: [
    // Vouching for it and coming back to someone: "compte sur moi", "je reviens vers toi", "je te tiens au courant".
    /\b(?:(?:tu\s+peux|vous\s+pouvez)\s+)?compte[rz]?\s+sur\s+moi\b[,:]?\s*(?:pour\s+)?/i,
    /\b(?:je|nous|on)\s+(?:reviens|revenons|revient)\s+vers\s+(?:toi|vous)\b[,:]?\s*/i,
    /\b(?:je|on)\s+(?:te|vous)\s+(?:tiens|tiendrai|tient)\s+au\s+courant\b[,:]?\s*/i,
    /\bje\s+(?:te|vous)\s+(?:redis|dis|redonne|donne|fais)\s+(?:ça|ca|quoi|des\s+nouvelles|une\s+réponse|signe)\b[,:]?\s*/i,
    /^promis\s*[,!:]\s*/i,
    /\b(?:je|nous|on)\s+(?:te|lui|leur|vous)?\s*(?:promets|promettons|promet)\s+(?:de\s+|d'|que\s+(?:je|j')\s*)?/i,
    /\b(?:je|nous|on)\s+(?:vais|allons|va)\s+(?!voir\b|pas\b)/i,
    /\b(?:je|j')\s*(?:[mtl]'|(?:te|lui|leur|vous|le|la|les|en|y)\s+)?(?=\p{L}+rai\b)/iu,
    /\bje\s+m'(?:en\s+)?(?:occupe|charge)\s*,?\s*/i,
    /\b(?:je|nous|on)\s+(?:m'assure|nous assurons|s'assure)\s+(?:que\s+|de\s+)?/i,
    /(?<!\bque\s*|\bqu'\s*)\b(?:je\s+|j')(?:t'|te\s+|vous\s+|lui\s+|leur\s+)?(?=(?:appelle|rappelle|envoie|apporte|rends|paie|paye|réserve|règle|ramène|dépose|récupère|rapporte)\b)/i,
    /\b(?:laisse|laissez)-moi\s+(?!réfléchir\b|voir\b)/i,
  ],
  task: [
    /\b(?:je|nous|on)\s+(?:dois|devons|doit|devrais|devrions)\s+(?:absolument\s+|encore\s+)?/i,
    /\bil\s+(?:faut|faudrait)\s+(?:que\s+(?:je|j'|nous|on)\s*)?/i,
    /\b(?:j'ai|nous avons)\s+besoin\s+(?:de\s+|d')/i,
    /\b(?:rappelle|rappelez)[- ]moi\s+(?:de\s+|d'|que\s+)?/i,
    /\b(?:n'oublie|n'oubliez|ne pas oublier)\s+(?:pas\s+)?(?:de\s+|d')?/i,
    /\bne\s+me\s+laisse\s+pas\s+oublier\s+(?:de\s+|d')?/i,
    /\bpenser\s+à\s+/i,
    /^(?:à faire|tâche|rappel)\s*[:,-]\s*/i,
  ],
  imperative: `appelle appeler envoie envoyer achète acheter paie payer payer réserve réserver commande commander
écris écrire demande demander prends prendre récupère récupérer annule annuler vérifie vérifier confirme confirmer
prépare préparer répondre réponds rappeler rappelle passer acheter apporter apporte nettoyer réparer signer renouveler`,
  idea: /^(?:qu'est-ce que tu dirais d|ça te dirait d|ça vous dirait d|pourquoi (?:ne pas|on ne|pas)\b|et si|pourquoi pas|peut-être qu'on pourrait|on pourrait|je pourrais|ce serait (?:bien|cool|sympa|génial|mieux)|idée\b)|\bidée\b/i,
  question: /^(?:est-ce que|est-ce qu'|qui|quoi|quand|où|pourquoi|comment|quel|quelle|quels|quelles|faut-il|dois-je|devrait-on|peut-on|on devrait)\b|^je me demande\b/i,
  fact: /\b(?:est|sont|était|a|ont|avait|coûte|habite|vit|commence|finit|ouvre|ferme|expire|anniversaire|rendez-vous|code|mot de passe|numéro|adresse|s'appelle)\b/i,
  urgent: /\b(?:urgent|urgence|tout de suite|immédiatement|au plus vite|dès que possible)\b/i,
  soon: /\b(?:aujourd'hui|ce soir|ce matin|maintenant|tout à l'heure)\b/i,
  evening: /\b(?:dîner|diner|table|restaurant|réserv\w*|chercher|récupérer|cinéma|concert|soirée|ce soir|apéro|fête)\b/i,
  morning: /\b(?:petit-déjeuner|petit déjeuner|matin)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: "du soir|de l'après-midi|ce soir",
    am: 'du matin',
    forms: [
      ['(?:à |vers )?{H} ?(?:heures?|h) et demie', (h) => [h, 30]],
      ['(?:à |vers )?{H} ?(?:heures?|h) et quart', (h) => [h, 15]],
      ['(?:à |vers )?{H} ?(?:heures?|h) moins le quart', (h) => [before(h), 45]],
      ['(?:à |vers )?{H} ?(?:heures?|h)(?: {M})?', (h, m) => [h, m]],
      ['(?:à |vers )?midi(?: et demie)?', (h, m) => [12, 0]],
    ],
  }),
  empty: ["d'accord", 'ok d\'accord', 'bon', 'bon ben', 'voilà', 'ouais', 'ben oui', 'bien sûr', 'pas de souci', 'pas de problème',
    'attends', 'attends un peu', 'une seconde', 'un instant', 'je sais pas', 'je ne sais pas', 'merci', 'merci beaucoup',
    'à plus', 'à tout à l\'heure', 'salut', 'ça marche', 'c\'est bon', 'tant pis', 'euh voilà', 'bref', 'allez', 'super merci'],
  light: `le la les l un une des du de d et ou mais je j tu il elle nous vous ils elles on me m te t se s moi toi lui
est suis es sommes sont était a ai as ont avoir être ce c ça cela ceci qui que qu quoi ne n pas plus très bien bon
oui non ouais d'accord voilà merci beaucoup attends seconde instant sais salut super ok allez bref ben euh marche
souci problème sûr tant pis tout peu à au aux en dans sur pour avec par
bah bof hein pff`,
};
