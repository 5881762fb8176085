// German: what a thought is, its fillers, and clock times in words ("halb sechs" is 5:30).
import { clockFinder, before } from '../clock.js';

const HOURS = { eins: 1, ein: 1, zwei: 2, drei: 3, vier: 4, fünf: 5, sechs: 6, sieben: 7, acht: 8, neun: 9, zehn: 10, elf: 11, zwölf: 12, dreizehn: 13, vierzehn: 14, fünfzehn: 15, sechzehn: 16, siebzehn: 17, achtzehn: 18, neunzehn: 19, zwanzig: 20, einundzwanzig: 21, zweiundzwanzig: 22, dreiundzwanzig: 23, mittag: 12, mitternacht: 0 };
const MINUTES = { fünf: 5, zehn: 10, fünfzehn: 15, zwanzig: 20, dreißig: 30, fünfundvierzig: 45 };

export default {
  code: 'de',
  chrono: 'de',
  lead: /^(?:(?:und|aber|also|dann|ach|übrigens|okay|ok|na ja|naja|bitte)\b,?\s+|notiz\s*[:,-]?\s*)+/i,
  decision: [
    { re: /\b(?:ich|wir)\s+(?:habe|haben|hab)\s+(?:uns\s+)?(?:(?:jetzt|doch|nun|endlich|also)\s+)?(?:entschieden|beschlossen|geeinigt|ausgesucht)\b,?\s*(?:dass\s+|für\s+|auf\s+)?/i },
    // "Wir haben uns für die blaue entschieden": what was chosen comes before the verb.
    { re: /\b(?:ich|wir)\s+(?:habe|haben|hab)\s+(?:uns\s+)?(?:(?:\p{L}+|\[[^\]]+\])\s+){1,6}?(?:entschieden|beschlossen|ausgesucht|genommen)\s*[.!]?$/iu },
    { re: /\b(?:wir|ich)\s+(?:entscheiden|entschieden|einigen|einigten)\s+(?:uns\s+)?(?:für|auf)\s+/i },
    { re: /\b(?:wir\s+nehmen|nehmen\s+wir|wir\s+machen\s+es\s+so|so\s+machen\s+wir\s+es|es\s+ist\s+entschieden:?|es\s+bleibt\s+(?:dabei|bei)|abgemacht:?)\s*/i },
  ],
  promiseTo: /\b(?:ich|wir)\s+(?:habe|haben|hab)\s+(.+?)\s+(?:versprochen|gesagt|zugesagt),?\s+(?:dass\s+(?:ich|wir)\s+|zu\s+)?/i,
  promise: [
    // Vouching for it and coming back to someone: "auf mich kannst du zählen", "ich komme auf dich zurück", "ich gebe dir Bescheid".
    /\b(?:verlass(?:t)?\s+(?:dich|euch)\s+(?:drauf|darauf|auf\s+mich)|auf\s+mich\s+(?:kannst\s+du|könnt\s+ihr|können\s+sie)\s+(?:dich\s+|euch\s+|sich\s+)?(?:verlassen|zählen)|(?:du\s+kannst|ihr\s+könnt)\s+(?:dich\s+|euch\s+)?auf\s+mich\s+(?:verlassen|zählen))\b[,:]?\s*/i,
    /\b(?:ich|wir)\s+(?:komme|kommen)\s+(?:\p{L}+\s+){0,3}?(?:auf\s+(?:dich|sie|euch)\s+)?(?:darauf\s+)?zurück\b[,:]?\s*/iu,
    /\b(?:ich|wir)\s+(?:sage?|sagen|gebe?|geben)\s+(?:dir|ihnen|euch)\s+(?:\p{L}+\s+){0,3}?bescheid\b[,:]?\s*/iu,
    /\b(?:ich|wir)\s+(?:verspreche|versprechen|schwöre|schwören)\s+(?:dir|ihnen|euch|ihm|ihr|es)?\s*,?\s*(?:dass\s+(?:ich|wir)\s+)?/i,
    /\b(?:ich|wir)\s+(?:habe|haben|hab)\s+(?:es\s+)?(?:versprochen|zugesagt)\s*,?\s*(?:dass\s+(?:ich|wir)\s+|zu\s+)?/i,
    // The object first, the verb and "ich" after it: "Das mach ich heute", "Den Rest erledige ich".
    /(?<![\p{L}])(?=(?:mach|mache|erledige|übernehme|kläre|regle|regel|hol|hole|bring|bringe|kauf|kaufe|ruf|rufe|schick|schicke|zahl|zahle|bezahl|bezahle|überweis|überweise|sende|leih|leihe|besorg|besorge|bestell|bestelle|buch|buche|schreib|schreibe|check|checke|organisier|organisiere|kümmer|kümmere|melde|frag|frage|sag|sage|geb|gebe|putz|putze|koch|koche)\s+ich(?![\p{L}]))/iu,
    /\b(?:ich|wir)\s+(?:werde|werden)\s+(?!nicht\b|nie\b|sehen\b)/i,
    // Having said so: "ich hab gesagt, dass ich die Kinder abhole" (not "…, dass ich krank bin").
    /\b(?:ich\s+(?:habe|hab)|wir\s+haben)\s+(?:\p{L}+\s+)?gesagt\s*,?\s*(?:dass\s+)?(?:ich|wir)\s+(?!.*(?<![\p{L}])(?:bin|war|sind|waren|wäre|habe|hatte|nicht|kein\p{L}*)\s*[.!]?$)/iu,
    /\b(?:ich|wir)\s+(?:kümmere|kümmern)\s+(?:mich|uns)\s+(?:darum,?\s*)?/i,
    /\b(?:ich|wir)\s+(?:(?:mach|mache|machen)\s+(?:das|es|den|die)\s+)?(?=(?:rufe?|schicke?|bringe?|zahle?|bezahle?|leihe?|liefere?|kaufe?|buche?|mache?|schreibe?|hole?|sende?|gebe?|melde?|erledige?|besorge?|bestelle?|frage?|überweise?|kläre?|regle|regel|checke?|organisiere?|putze?|koche?|repariere?|übernehme?)\b)/i,
    /\blass(?:t)?\s+mich\s+(?!überlegen\b|nachdenken\b|mal\s+sehen\b)/i,
    /\bversprochen[,:]\s*/i,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^(?:ich|wir)\s+(?:kann|können)\s+(?!nicht\b|nie\b|mir\s+vorstellen\b|es\s+nicht\b)(?!.*(?:\?\s*$|(?<![\p{L}])(?:nicht|nie|kein\p{L}*)(?![\p{L}])))/iu,
    // Making sure of it: "Ich sorge dafür, dass…", "ich stelle sicher, dass…".
    /\b(?:ich|wir)\s+(?:sorge|sorgen|stelle|stellen)\s+(?:schon\s+)?(?:dafür|sicher)\s*,?\s*(?:dass\s+)?/i,
    /\b(?:ich|wir)\s+(?:übernehme|übernehmen)\s+/i,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:bitte\s+)?(?:sag|sage|sagt|richte|richt|frag|frage)\b/i,
  task: [
    // "Rufen Sie bitte an": the polite imperative.
    /^(?!(?:haben|sind|können|könnten|werden|würden|müssen|sollten|dürfen|wollen|möchten|wissen|kennen|brauchen|kommen|gehen)\s)(?=\p{L}+en\s+sie\b)/iu,
    /\b(?:ich|wir)\s+(?:muss|müssen|sollte|sollten|soll|sollen)\s+(?:noch\s+|unbedingt\s+|dringend\s+)?/i,
    /^(?:\p{L}+\s+){0,4}?(?:muss|müssen|sollte|sollten)\s+(?:ich|wir)\s+/iu,
    /^(?:noch\s+)?(?:muss|müssen)\s+(?:noch\s+)?/i,
    /\b(?:ich|wir)\s+(?:brauche|brauchen)\s+(?:noch\s+)?/i,
    /\berinner(?:e|t)?\s+mich\s+(?:daran,?\s*)?(?:dass\s+|zu\s+|an\s+)?/i,
    /\b(?:vergiss|vergesst|vergessen\s+sie)\s+nicht,?\s*(?:zu\s+|dass\s+)?/i,
    /\blass\s+mich\s+nicht\s+vergessen,?\s*(?:zu\s+|dass\s+)?/i,
    /\b(?:nicht\s+vergessen|denk\s+dran|denkt\s+dran|denk\s+daran|denken\s+sie\s+daran|dran\s+denken)[:,]?\s*(?:dass\s+|zu\s+)?/i,
    /^(?:aufgabe|todo|erinnerung)\s*[:,-]\s*/i,
    /^bitte\s+/i,
    // What is to be paid or done: "Die Miete ist bis Freitag zu überweisen".
    /^(?=.*(?<![\p{L}])(?:ist|sind)\s(?:.*\s)?(?:zu\s+(?:überweisen|zahlen|bezahlen|begleichen|erledigen|unterschreiben|schicken|senden|abzugeben|einzureichen|zurückzugeben)|zurückzuzahlen|einzuzahlen|abzuholen)(?![\p{L}]))/iu,
  ],
  imperative: `ruf rufe schick schicke kauf kaufe bezahl bezahle zahl buch buche bestell bestelle hol
frag schreib bring erledige besorge kündige reservier reserviere vereinbare melde prüfe check
anrufen kaufen bezahlen zahlen schicken abholen buchen bestellen zurückrufen erledigen schreiben kündigen
reservieren mitbringen vorbereiten einkaufen putzen waschen reparieren abgeben besorgen überweisen
überweis überweise sag sage gib nimm mach mache denk vergiss räum räume lad lade zahl bezahl frag erinnere`,
  // German puts the verb last in a note: "Milch kaufen", "Anna morgen anrufen", "Reifen wechseln lassen".
  lastVerb: /(?:rufen|kaufen|zahlen|schicken|holen|buchen|bestellen|ledigen|schreiben|kündigen|reservieren|bringen|bereiten|putzen|waschen|reparieren|geben|sorgen|weisen|fragen|einbaren|sagen|längern|stätigen|neuern|antragen|melden|räumen|drucken|reichen|füllen|stellen|legen|packen|tanken|gießen|füttern|mähen|streichen|prüfen|klären|planen|checken|organisieren|stornieren|antworten|spülen|saugen|kochen|backen|wechseln|tauschen|besuchen|treffen|suchen|senden|werfen|nehmen|machen|lassen|laden|abschließen|schließen|sortieren|kontrollieren|informieren|einladen|abmelden|anmelden|zurückgeben|unterschreiben|aufhängen|ausmisten|besprechen|erinnern|mitnehmen|vergessen)(?:\s+(?:bei|beim|im|in|am|auf|für|vom|von|mit|nach|aus|zum|zur|um)\s+[^,.!?]{1,30})?\s*[.!]?$/iu,
  // The verbs and subjects that make a remark of a sentence ending on a verb.
  finite: /(?<![\p{L}])(?:ich|du|er|es|wir|ihr|man|kommt|kommen|geht|gehen|will|wollen|wird|werden|ist|sind|war|hat|haben|kann|können|muss|müssen|soll|sollen|darf|möchte|möchten|lässt|fährt|fahren|bleibt)(?![\p{L}])/iu,
  idea: /^(?:hättest du|hast du|hättet ihr|habt ihr|hätten sie) (?:lust|bock)\b|^lust auf\b|^(?:lass(?:t)? uns|was hältst du (?:davon|von)|wollen wir (?:nicht )?mal|was haltet ihr (?:davon|von)|warum (?:nicht|\p{L}+en wir nicht)\b|was wäre,? wenn|wie wäre es|wie wär's|wie wär es|wie wärs|wie wäre es mit|vielleicht könnten wir|wir könnten|ich könnte|es wäre (?:schön|gut|cool|toll|besser),?|idee\b)|(?<!\b(?:any|no|ni|geen|keine|aucune|nessuna|ho|nenhuma|faço)\s+)\bidee\b/iu,
  question: /^(?:kommt|kommen|ist|sind|hat|haben|war|gibt|geht|gehen|läuft|passt|stimmt|fährt|fahren|kann|können|muss|müssen|soll|sollen|darf|will|wird|werden|würde|könnte|öffnet|schließt|klappt|funktioniert|braucht|brauchen)\s+(?:der|die|das|den|dem|mein|meine|dein|deine|unser|unsere|euer|eure|sein|seine|ihr|ihre)\s(?!.*,)|^(?:ich\s+)?weiß nicht,? ob\b|^keine ahnung,? ob\b|^(?:sollen|sollten|können|könnten|soll|kann|ist|sind|hat|haben|gibt es)\b(?=.*\b(?:wir|ich|du|sie|er|es|man|der|die|das)\b)|^(?:\p{L}+st|hast|bist|weißt|kannst|musst|willst|sollst|darfst|wirst|könntest|würdest|möchtest|habt|seid|wisst|könnt|wollt|müsst|sollt|kann|muss|soll|darf|will|wird|würde|könnte|hat|ist|war|gibt|geht|kommt|weiß|läuft|passt|stimmt|habe|bin)\s+(?:du|ihr|man|jemand|er|es|ich)\b|^(?:weißt du|wisst ihr|wissen sie|hast du|haben sie)\b|(?:,\s*|\s)(?:oder|ne|gell|gelle|nicht wahr|oder nicht|stimmt's)\s*[.?]?$|^(?:wer|was|wann|wo|woher|wohin|warum|wieso|weshalb|wie|welche[rsn]?)\b(?!.*,)|^ich frage mich\b/i,
  // After "wir werden", "ich bin": where one goes or what one does for pleasure is a plan.
  plan: /^(?:wir|ich)\s+(?:werden|werde)\s+(?:(?:\p{L}+\s+){0,3}?(?:essen|frühstücken|urlaub|verreisen|wegfahren|feiern|übernachten|schlafen|bleiben)\b|(?:nach|zu|in|an)\s)/iu,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:immer|jeden (?:tag|morgen|abend)|jede woche|oft|meistens|normalerweise|nie)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:weihnachten|ostern|pfingsten|silvester|neujahr|karneval|fasching|fastnacht|heiligabend|nikolaus|himmelfahrt|fronleichnam|allerheiligen|ostersonntag|ostermontag|pfingstmontag|osterferien|sommerferien|herbstferien|weihnachtsferien|feiertag)(?![\p{L}])/iu,
  fact: /\b(?:sagt|meint|fahre|fahren|fährt|fliege|fliegen|gehe|zieht|ziehen|ist|sind|war|waren|hat|haben|hatte|kostet|wohnt|lebt|braucht|brauchen|liegt|liegen|steht|stehen|geht|gehen|kommt|kommen|gehört|gehören|beginnt|fängt|endet|öffnet|schließt|läuft|geburtstag|termin|frist|code|passwort|nummer|adresse|heißt)\b/i,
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
  empty: ['moment mal', 'einen moment', 'einen augenblick', 'augenblick', 'sekunde', 'eine sekunde', 'warte kurz', 'warte mal', 'kleinen moment', 'moment bitte', 'sekunde mal', 'schönen tag', 'schönen tag noch', 'schönen abend', 'schönes wochenende', 'kann sein', 'vielleicht', 'ja ja schon gut', 'genau danke', 'wirklich', 'wirklich jetzt', 'echt', 'echt jetzt', 'ach echt', 'ach wirklich', 'na klar', 'klar', 'klar danke', 'danke dir', 'danke euch', 'ach so okay', 'ach so ok', 'ok danke', 'gut gemacht', 'ja klar', 'ja ja', 'jo', 'jup', 'jep', 'nö', 'nee', 'ne', 'ach was', 'egal', 'vergiss es', 'schon okay', 'kein problem', 'kein thema', 'gerne', 'bitte schön', 'bitteschön', 'wie bitte', 'ach du meine güte', 'oh mann', 'mist', 'hoppla', 'na dann', 'bis morgen', 'gute nacht', 'guten morgen', 'hallo', 'servus', 'moin', 'sehr gut', 'wunderbar', 'perfekt', 'stimmt', 'richtig', 'okay gut', 'alles klar', 'alles gut', 'ja genau', 'genau', 'passt', 'passt schon', 'okay danke', 'moment', 'moment mal',
    'warte mal', 'einen moment', 'keine ahnung', 'ich weiß nicht', 'ich weiss nicht', 'danke schön', 'danke', 'vielen dank',
    'tschüss', 'bis später', 'bis dann', 'na gut', 'na ja', 'mal sehen', 'schon gut', 'super danke', 'jawohl', 'ach so'],
  light: `der die das den dem des ein eine einen einem einer und oder aber ich du er sie es wir ihr mir mich dir dich
ihm ihn uns euch mein meine dein ist bin bist sind war hat habe haben hab wird werde werden zu zum zur im in an am auf
mit von für nicht nein ja doch noch schon mal so also dann da hier dort was wie wer alles klar gut genau okay ok passt
danke bitte moment warte keine ahnung weiß weiss tschüss bis später na super prima toll jawohl ach eben halt denn
hm joa tja naja klar jo jup jep nö nee ne egal gerne oh mann mist hoppla hallo servus moin sehr wunderbar perfekt stimmt richtig dir euch`,
};
