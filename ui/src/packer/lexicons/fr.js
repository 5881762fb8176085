// French: what a thought is, its fillers, and clock times in words ("à dix-huit heures").
import { clockFinder, before } from '../clock.js';

const HOURS = { une: 1, un: 1, deux: 2, trois: 3, quatre: 4, cinq: 5, six: 6, sept: 7, huit: 8, neuf: 9, dix: 10, onze: 11, douze: 12, treize: 13, quatorze: 14, quinze: 15, seize: 16, 'dix-sept': 17, 'dix sept': 17, 'dix-huit': 18, 'dix huit': 18, 'dix-neuf': 19, 'dix neuf': 19, vingt: 20, 'vingt et une': 21, 'vingt-deux': 22, 'vingt deux': 22, 'vingt-trois': 23, 'vingt trois': 23 };
const MINUTES = { cinq: 5, dix: 10, quinze: 15, vingt: 20, trente: 30, 'quarante-cinq': 45, 'quarante cinq': 45 };

export default {
  code: 'fr',
  chrono: 'fr',
  lead: /^(?:(?:et|mais|alors|donc|puis|bon|bref|ok|d'accord|s'il te plaît|s'il vous plaît|stp|svp)\b,?\s+|note\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:j'ai|nous avons|on a)\s+(?:finalement\s+|donc\s+)?(?:décidé|choisi|convenu|tranché|opté|retenu|pris)\s+(?:de\s+|que\s+|d'|pour\s+)?/i },
    // "On s'est mis d'accord", "on s'est décidés pour", "nous nous sommes entendus".
    { re: /\b(?:on\s+s'est|nous\s+nous\s+sommes|je\s+me\s+suis)\s+(?:finalement\s+)?(?:mis\s+d'accord|mises\s+d'accord|décidée?s?|entendue?s?|arrêtée?s?)\s*[:,]?\s*(?:pour\s+|sur\s+|que\s+|de\s+|d')?/i },
    { re: /^(?:on\s+(?:prend|garde|choisit)|nous\s+(?:prenons|gardons|choisissons))\s+(?=(?:la|le|les|l')\b)/i },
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
    // Having said so: "j'ai dit que je ramènerais la tente".
    /\b(?:j'ai|on a|nous avons)\s+dit\s+(?:à\s+\p{L}+\s+)?(?:que\s+(?:je\s+|j'|on\s+|nous\s+)|qu'on\s+)(?:[mtl]'|(?:te|lui|leur|vous|le|la|les|en|y)\s+)?(?=\p{L}+(?:rais|rait|rions)(?![\p{L}]))(?!(?:voudrais|aimerais|préférerais|devrais|saurais|serais\s+(?:malade|fatigué|fatiguée|en\s+retard))(?![\p{L}]))/iu,
    /\b(?:j'ai|nous avons|on a)\s+(?:\p{L}+\s+)?promis\s+(?:de\s+|d'|que\s+(?:je|j'|nous|on)\s*)/iu,
    /\b(?:je\s+(?:te|vous|lui)\s+|j')?(?:jure|jurons|garantis)\s+(?:que\s+(?:je|j'|nous|on)\s*|de\s+|d')?/i,
    /\b(?:je\s+(?:gère|m'en charge|m'y colle|prends le relais|fais le nécessaire)|c'est\s+(?:moi qui|pour moi)|(?:laisse|laissez)[- ](?:moi|ça)\s+(?:faire|gérer)|je\s+(?:le|la|les)\s+fais)\b[,:]?\s*(?:pour\s+|de\s+)?/i,
    /\b(?:je|nous|on)\s+(?:te|lui|leur|vous)?\s*(?:promets|promettons|promet)\s+(?:de\s+|d'|que\s+(?:je|j')\s*)?/i,
    /\b(?:je|nous|on)\s+(?:vais|allons|va)\s+(?!voir\b|pas\b)/i,
    /\b(?:je|j')\s*(?:[mtl]'|(?:te|lui|leur|vous|le|la|les|en|y)\s+)?(?=\p{L}+rai\b)/iu,
    /\bje\s+m'(?:en\s+)?(?:occupe|charge)\s*,?\s*/i,
    /\b(?:je|nous|on)\s+(?:m'assure|nous assurons|s'assure)\s+(?:que\s+|de\s+)?/i,
    /(?<!\bque\s*|\bqu'\s*)\b(?:je\s+|j')(?:t'|te\s+|vous\s+|lui\s+|leur\s+)?(?=(?:appelle|rappelle|envoie|apporte|rends|paie|paye|réserve|règle|ramène|dépose|récupère|rapporte|passe|prends|achète|amène|emmène|range|nettoie|répare|prépare|vérifie|écris|commande|imprime|sors|conduis|descends|monte|fais|change|installe|lave|cuisine|m'occupe)\b)/i,
    /\b(?:laisse|laissez)-moi\s+(?!réfléchir\b|voir\b)/i,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^je\s+peux\s+(?!pas\b|plus\b|jamais\b)(?!.*(?:\?\s*$|(?<![\p{L}])(?:pas|plus|jamais)(?![\p{L}])))/iu,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:dis|dites|préviens|prévenez|demande|demandez)\b/i,
  // "Nous repeindrons": the future of "nous", read from its ending in French phrases only.
  ownPromise: [/\bnous\s+(?:[mtl]'|(?:te|lui|leur|vous|le|la|les|en|y)\s+)?(?=\p{L}+(?:erons|drons|rrons|urons|irons)\b)/iu],
  task: [
    /\b(?:je|nous|on)\s+(?:dois|devons|doit|devrais|devrions)\s+(?:absolument\s+|encore\s+)?/i,
    /\bil\s+(?:faut|faudrait)\s+(?:que\s+(?:je|j'|nous|on)\s*)?/i,
    /\b(?:j'ai|nous avons)\s+besoin\s+(?:de\s+|d')/i,
    /\b(?:rappelle|rappelez)[- ]moi\s+(?:de\s+|d'|que\s+)?/i,
    /\b(?:n'oublie|n'oubliez|ne pas oublier)\s+(?:pas\s+)?(?:de\s+|d')?/i,
    /\bne\s+me\s+laisse\s+pas\s+oublier\s+(?:de\s+|d')?/i,
    /\b(?:penser|pense|pensez|pensons)\s+à\s+/i,
    /^(?:faut|faudrait)\s+(?:que\s+(?:je|j'|nous|on)\s*)?/i,
    /\b(?:j'ai|on a|nous avons)\s+(?:\p{L}+\s+)?à\s+(?=\p{L}+(?:er|ir|re)\b)/iu,
    /^(?:à faire|tâche|rappel)\s*[:,-]\s*/i,
    // What is to be paid or done: "le loyer est à virer avant le cinq".
    /^(?=.*(?<![\p{L}])(?:est|sont|reste|restent)\s+à\s+(?:payer|virer|régler|verser|transférer|rembourser|rendre|signer|envoyer|renvoyer|déposer|retourner|faire)(?![\p{L}]))/iu,
  ],
  // A note opening on the infinitive ("Acheter des piles"): this language's phrases only.
  infinitive: /^(?!(?:hier|premier|dernier|cher|fier|mer|super|leur|pour|sur|entre|notre|votre|autre|quatre|contre|lettre|père|mère|frère|chaque|chambre|nombre|ordre|libre|centre|membre|pierre|vendre|peintre|ministre|ensemble|septembre|octobre|novembre|décembre|quartier|papier|boucher|boulanger|plombier|dossier|métier|clavier|janvier|février|étranger)$)\p{L}{3,}(?:er|ir|re|oir)$/u,
  imperative: `vire virez verse versez règle réglez transfère transférez rembourse remboursez payez appelle appeler envoie envoyer achète acheter paie payer payer réserve réserver commande commander
écris écrire demande demander prends prendre récupère récupérer annule annuler vérifie vérifier confirme confirmer
prépare préparer répondre réponds rappeler rappelle passer acheter apporter apporte nettoyer réparer signer renouveler
dis dites préviens prévenez passe passez rends rendez envoyez appelez achetez demandez vérifiez note notez mets mettez
sors range ramène ramenez apportez lave fais faites pense pensez ajoute ajoutez mets note`,
  idea: /^(?:ça te dit|ça vous dit|ça te tente|ça vous tente|tu veux qu'on|vous voulez qu'on)\b|^(?:allez,? on|si on\s+(?=\p{L}+ait\b)|et si|qu'est-ce que tu dirais d|ça te dirait d|ça vous dirait d|pourquoi (?:ne pas|on ne|pas|(?:est-ce qu')?on \p{L}+ pas)\b|et si|pourquoi pas|peut-être qu'on pourrait|on pourrait|je pourrais|ce serait (?:bien|cool|sympa|génial|mieux)|idée\b)|(?<!\b(?:any|no|ni|geen|keine|aucune|nessuna|ho|nenhuma|faço)\s+)\bidée\b/i,
  question: /^(?:je\s+(?:ne\s+)?sais pas|j'sais pas|je suis pas sûr|je ne suis pas sûr)e?,? (?:si|s')|^\p{L}+-(?:t-)?(?:tu|vous|il|elle|on|ils|elles|je|nous)\b|^(?:tu|vous|t')\s*(?:sais|savez|peux|pouvez|pourrais|pourriez|as|avez|connais|connaissez|veux|voulez|crois|penses|trouves|viens|venez|es|êtes|vas|allez)\b|(?:,\s*|\s)(?:n'est-ce pas|non|hein|pas vrai|c'est ça|tu crois|ou pas)\s*[.?]?$|^(?:est-ce que|est-ce qu'|qui|quoi|quand|où|pourquoi|comment|quel|quelle|quels|quelles|faut-il|dois-je|devrait-on|peut-on|on devrait)\b|^je me demande\b/i,
  plan: /^(?:je|nous|on)\s+(?:vais|allons|va)\s+(?:(?:à|au|aux|en|chez|dîner|déjeuner|manger|partir|voyager|dormir|rester|sortir|nous promener|se promener|passer\s+(?:le|la|les|nos|mes|l')\s*(?:week-end|vacances|soirée|journée|nuit|noël|été))\b|(?:\p{L}+\s+){0,2}?(?:en vacances|en week-end)\b)/iu,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:toujours|tous les (?:jours|matins|soirs)|chaque (?:jour|semaine|matin|soir)|souvent|d'habitude|jamais)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:noël|pâques|paques|toussaint|pentecôte|pentecote|nouvel an|réveillon|reveillon|ascension|chandeleur|mardi gras|jour de l'an|14 juillet|vacances de (?:la toussaint|noël|février|printemps|pâques)|grandes vacances|jour férié)(?![\p{L}])/iu,
  fact: /\b(?:dit|vais|allons|pars|partons|rentre|rentrons|reviens|revenons|déménage|déménageons|est|sont|était|a|ont|avait|coûte|coûtent|augmente|augmentent|baisse|baissent|change|changent|arrive|arrivent|habite|vit|commence|finit|ouvre|ferme|expire|anniversaire|rendez-vous|code|mot de passe|numéro|adresse|s'appelle)\b/i,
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
  empty: ['deux secondes', 'attends deux secondes', 'attendez deux secondes', 'une seconde', 'attends une seconde', 'deux minutes', 'attends deux minutes', 'une minute', 'attends une minute', 'attends un peu', 'deux petites secondes', 'un instant', 'attends un instant', 'une petite seconde', 'bonne journée', 'bonne soirée', 'bon week-end', 'bonne fin de journée', 'peut-être', 'ça se peut', 'bon ben merci', 'oui oui d\'accord', "c'est gentil", 'merci c\'est gentil', "c'est sympa", 'merci c\'est sympa', 'ah ouais', 'ah ouais carrément', 'carrément', 'grave', 'ah bon', 'ah bon ok', 'ah ok', 'ok merci', 'oui merci', 'non merci', 'parfait', 'parfait merci', 'génial', 'super', 'nickel', 'top', 'pas grave', "c'est pas grave", 'laisse tomber', 'oublie', 'bonne nuit', 'bonjour', 'bonsoir', 'au revoir', 'à demain', 'à bientôt', 'oh là là', 'mince', 'zut', 'bah oui', 'bah non', 'oui oui', 'non non', 'exactement', 'exact', 'voilà voilà', 'ça roule', 'ça va', 'de rien', 'je vois', 'comment', 'pardon', "d'accord", 'ok d\'accord', 'bon', 'bon ben', 'voilà', 'ouais', 'ben oui', 'bien sûr', 'pas de souci', 'pas de problème',
    'attends', 'attends un peu', 'une seconde', 'un instant', 'je sais pas', 'je ne sais pas', 'merci', 'merci beaucoup',
    'à plus', 'à tout à l\'heure', 'salut', 'ça marche', 'c\'est bon', 'tant pis', 'euh voilà', 'bref', 'allez', 'super merci'],
  light: `le la les l un une des du de d et ou mais je j tu il elle nous vous ils elles on me m te t se s moi toi lui
est suis es sommes sont était a ai as ont avoir être ce c ça cela ceci qui que qu quoi ne n pas plus très bien bon
oui non ouais d'accord voilà merci beaucoup attends seconde instant sais salut super ok allez bref ben euh marche
souci problème sûr tant pis tout peu à au aux en dans sur pour avec par
bah bof hein pff gentil sympa carrément grave génial nickel top parfait mince zut exactement exact roule va rien vois pardon bonjour bonsoir revoir bientôt là oh ah`,
};
