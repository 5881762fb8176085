// German: what a thought is, its fillers, and clock times in words ("halb sechs" is 5:30).
import { clockFinder, before } from '../clock.js';

const HOURS = { eins: 1, ein: 1, zwei: 2, drei: 3, vier: 4, fünf: 5, sechs: 6, sieben: 7, acht: 8, neun: 9, zehn: 10, elf: 11, zwölf: 12, dreizehn: 13, vierzehn: 14, fünfzehn: 15, sechzehn: 16, siebzehn: 17, achtzehn: 18, neunzehn: 19, zwanzig: 20, einundzwanzig: 21, zweiundzwanzig: 22, dreiundzwanzig: 23, mittag: 12, mitternacht: 0 };
const MINUTES = { fünf: 5, zehn: 10, fünfzehn: 15, zwanzig: 20, dreißig: 30, fünfundvierzig: 45 };

export default {
  code: 'de',
  chrono: 'de',
  lead: /^(?:(?:und|aber|also|dann|ach|übrigens|okay|ok|na ja|naja)\b,?\s+|notiz\s*[:,-]?\s*)+/i,
  decision: [
    { re: /\b(?:ich|wir)\s+(?:habe|haben|hab)\s+(?:uns\s+)?(?:entschieden|beschlossen|geeinigt)\b,?\s*(?:dass\s+|für\s+|auf\s+)?/i },
    { re: /\b(?:wir\s+nehmen|wir\s+machen\s+es\s+so|es\s+ist\s+entschieden:?)\s*/i },
  ],
  promiseTo: /\b(?:ich|wir)\s+(?:habe|haben|hab)\s+(.+?)\s+(?:versprochen|gesagt|zugesagt),?\s+(?:dass\s+(?:ich|wir)\s+|zu\s+)?/i,
  promise: [
    // Vouching for it and coming back to someone: "auf mich kannst du zählen", "ich komme auf dich zurück", "ich gebe dir Bescheid".
    /\b(?:verlass(?:t)?\s+(?:dich|euch)\s+(?:drauf|darauf|auf\s+mich)|auf\s+mich\s+(?:kannst\s+du|könnt\s+ihr|können\s+sie)\s+(?:dich\s+|euch\s+|sich\s+)?(?:verlassen|zählen)|(?:du\s+kannst|ihr\s+könnt)\s+(?:dich\s+|euch\s+)?auf\s+mich\s+(?:verlassen|zählen))\b[,:]?\s*/i,
    /\b(?:ich|wir)\s+(?:komme|kommen)\s+(?:\p{L}+\s+){0,3}?(?:auf\s+(?:dich|sie|euch)\s+)?(?:darauf\s+)?zurück\b[,:]?\s*/iu,
    /\b(?:ich|wir)\s+(?:sage?|sagen|gebe?|geben)\s+(?:dir|ihnen|euch)\s+(?:\p{L}+\s+){0,3}?bescheid\b[,:]?\s*/iu,
    /\b(?:ich|wir)\s+(?:verspreche|versprechen)\s+(?:dir|ihnen|euch|ihm|ihr)?\s*,?\s*(?:dass\s+(?:ich|wir)\s+)?/i,
    /\b(?:ich|wir)\s+(?:werde|werden)\s+(?!nicht\b|nie\b|sehen\b)/i,
    /\b(?:ich|wir)\s+(?:kümmere|kümmern)\s+(?:mich|uns)\s+(?:darum,?\s*)?/i,
    /\b(?:ich|wir)\s+(?=(?:rufe?|schicke?|bringe?|zahle?|bezahle?|kaufe?|buche?|mache?|schreibe?|hole?|sende?|gebe?|melde?|erledige?|besorge?|bestelle?|frage?|überweise?)\b)/i,
    /\blass(?:t)?\s+mich\s+(?!überlegen\b|nachdenken\b|mal\s+sehen\b)/i,
    /\bversprochen[,:]\s*/i,
    // Making sure of it: "Ich sorge dafür, dass…", "ich stelle sicher, dass…".
    /\b(?:ich|wir)\s+(?:sorge|sorgen|stelle|stellen)\s+(?:schon\s+)?(?:dafür|sicher)\s*,?\s*(?:dass\s+)?/i,
    /\b(?:ich|wir)\s+(?:übernehme|übernehmen)\s+/i,
  ],
  task: [
    /\b(?:ich|wir)\s+(?:muss|müssen|sollte|sollten|soll|sollen)\s+(?:noch\s+|unbedingt\s+|dringend\s+)?/i,
    /\b(?:ich|wir)\s+(?:brauche|brauchen)\s+(?:noch\s+)?/i,
    /\berinner(?:e|t)?\s+mich\s+(?:daran,?\s*)?(?:dass\s+|zu\s+|an\s+)?/i,
    /\b(?:vergiss|vergesst|vergessen\s+sie)\s+nicht,?\s*(?:zu\s+|dass\s+)?/i,
    /\blass\s+mich\s+nicht\s+vergessen,?\s*(?:zu\s+|dass\s+)?/i,
    /\b(?:nicht\s+vergessen|denk\s+dran|denkt\s+dran)[:,]?\s*/i,
    /^(?:aufgabe|todo|erinnerung)\s*[:,-]\s*/i,
    /^bitte\s+/i,
  ],
  imperative: `ruf rufe schick schicke kauf kaufe bezahl bezahle zahl buch buche bestell bestelle hol
frag schreib bring erledige besorge kündige reservier reserviere vereinbare melde prüfe check
anrufen kaufen bezahlen zahlen schicken abholen buchen bestellen zurückrufen erledigen schreiben kündigen
reservieren mitbringen vorbereiten einkaufen putzen waschen reparieren abgeben besorgen überweisen
überweis überweise sag sage gib nimm mach mache denk vergiss räum räume lad lade zahl bezahl frag erinnere`,
  // German puts the verb last in a note: "Milch kaufen", "Anna morgen anrufen".
  lastVerb: /\b(?:anrufen|kaufen|bezahlen|zahlen|schicken|abholen|buchen|bestellen|zurückrufen|erledigen|schreiben|kündigen|reservieren|mitbringen|vorbereiten|einkaufen|putzen|waschen|reparieren|abgeben|besorgen|überweisen|fragen|vereinbaren|absagen|verlängern)\s*[.!]?$/i,
  idea: /^(?:was hältst du (?:davon|von)|was haltet ihr (?:davon|von)|warum (?:nicht|\p{L}+en wir nicht)\b|was wäre,? wenn|wie wäre es|wie wär's|vielleicht könnten wir|wir könnten|ich könnte|es wäre (?:schön|gut|cool|toll|besser),?|idee\b)|\bidee\b/iu,
  question: /^(?:sollen|sollten|können|könnten|soll|kann|ist|sind|hat|haben|gibt es)\b(?=.*\b(?:wir|ich|du|sie|er|es|man|der|die|das)\b)|^(?:wer|was|wann|wo|woher|wohin|warum|wieso|weshalb|wie|welche[rsn]?)\b(?!.*,)|^ich frage mich\b/i,
  fact: /\b(?:ist|sind|war|waren|hat|haben|hatte|kostet|wohnt|lebt|braucht|brauchen|liegt|liegen|steht|stehen|geht|gehen|kommt|kommen|gehört|gehören|beginnt|fängt|endet|öffnet|schließt|läuft|geburtstag|termin|frist|code|passwort|nummer|adresse|heißt)\b/i,
  urgent: /\b(?:dringend|sofort|so schnell wie möglich|asap|notfall|eilig)\b/i,
  soon: /\b(?:heute|heute abend|heute morgen|jetzt|gleich)\b/i,
  evening: /\b(?:abendessen|essen gehen|tisch|restaurant|reserv\w*|abholen|kino|konzert|party|feier|heute abend|abends|bar|kneipe)\b/i,
  morning: /\b(?:frühstück|morgens|vormittags|früh)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: 'abends|am abend|nachmittags|am nachmittag|heute abend',
    am: 'morgens|am morgen|früh|vormittags|am vormittag',
    forms: [
      ['(?:um |gegen )?halb {H}', (h) => [before(h), 30]],
      ['(?:um |gegen )?viertel nach {H}', (h) => [h, 15]],
      ['(?:um |gegen )?viertel vor {H}', (h) => [before(h), 45]],
      ['(?:um |gegen )?drei ?viertel {H}', (h) => [before(h), 45]],
      ['(?:um |gegen )?{M} nach {H}', (h, m) => [h, m]],
      ['(?:um |gegen )?{M} vor {H}', (h, m) => [before(h), 60 - m]],
      ['(?:um |gegen )?{H} uhr(?: {M})?', (h, m) => [h, m]],
      ['(?:um|gegen) {H}', (h) => [h, 0]],
    ],
  }),
  empty: ['alles klar', 'alles gut', 'ja genau', 'genau', 'passt', 'passt schon', 'okay danke', 'moment', 'moment mal',
    'warte mal', 'einen moment', 'keine ahnung', 'ich weiß nicht', 'ich weiss nicht', 'danke schön', 'danke', 'vielen dank',
    'tschüss', 'bis später', 'bis dann', 'na gut', 'na ja', 'mal sehen', 'schon gut', 'super danke', 'jawohl', 'ach so'],
  light: `der die das den dem des ein eine einen einem einer und oder aber ich du er sie es wir ihr mir mich dir dich
ihm ihn uns euch mein meine dein ist bin bist sind war hat habe haben hab wird werde werden zu zum zur im in an am auf
mit von für nicht nein ja doch noch schon mal so also dann da hier dort was wie wer alles klar gut genau okay ok passt
danke bitte moment warte keine ahnung weiß weiss tschüss bis später na super prima toll jawohl ach eben halt denn
hm joa tja naja`,
};
