// Dutch: what a thought is, its fillers, and clock times in words ("om half zes" is 5:30).
import { clockFinder, before } from '../clock.js';

const HOURS = { een: 1, één: 1, twee: 2, drie: 3, vier: 4, vijf: 5, zes: 6, zeven: 7, acht: 8, negen: 9, tien: 10, elf: 11, twaalf: 12 };
const MINUTES = { vijf: 5, tien: 10 };

export default {
  code: 'nl',
  chrono: 'nl',
  lead: /^(?:(?:en|maar|dus|nou|oké|ok|trouwens|dan)\b,?\s+|notitie\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:ik|we|wij)\s+(?:heb|hebben)\s+(?:besloten|gekozen|afgesproken)\s*(?:dat\s+|om\s+|voor\s+)?/i },
    { re: /\b(?:het is besloten|de beslissing is|afgesproken)\s*[:,]?\s*(?:dat\s+)?/i },
    // "We gaan voor de grijze bank", "we kiezen voor", "we nemen de kleine".
    { re: /\b(?:we|wij|ik)\s+(?:gaan|ga|kiezen|kies|kozen|koos)\s+(?:toch\s+|dus\s+|maar\s+)?voor\s+(?=(?:de|het|een|die|dat)\b)/i },
    { re: /^(?:we|wij)\s+(?:nemen|houden)\s+(?:toch\s+|dus\s+|maar\s+)?(?=(?:de|het|die|dat)\b)/i },
    { re: /\b(?:ik|we|wij)\s+(?:heb|hebben)\s+(?:\p{L}+\s+){1,5}?(?:gekozen|besloten)\s*[.!]?$/iu },
  ],
  promiseTo: /\b(?:ik|we|wij)\s+(?:heb|hebben)\s+(.+?)\s+(?:beloofd|gezegd|toegezegd),?\s+(?:dat\s+(?:ik|we)\s+|om\s+|te\s+)?/i,
  promise: [
    // Vouching for it and coming back to someone: "reken op mij", "ik kom erop terug", "ik laat het je weten".
    // The clean-up drops a lone "er" as a hesitation, so "ik kom er morgen op terug" may come without it.
    /\b(?:reken|rekent)\s+(?:maar\s+)?op\s+(?:mij|me|ons)\b[,:]?\s*(?:voor\s+)?/i,
    /\b(?:je\s+kunt|jullie\s+kunnen|u\s+kunt)\s+op\s+(?:mij|me|ons)\s+rekenen\b[,:]?\s*/i,
    /\b(?:ik|we|wij)\s+(?:kom|komen)\s+(?:erop|hierop|daarop|(?:er\s+)?(?:\p{L}+\s+){0,4}?op)\s+terug\b[,:]?\s*/iu,
    /\b(?:ik|we|wij)\s+(?:laat|laten)\s+(?:het\s+)?(?:je|jou|u|jullie)\s+(?:\p{L}+\s+){0,3}?weten\b[,:]?\s*/iu,
    /\b(?:ik|we|wij)\s+(?:beloof|beloven|zweer|zweren)\s+(?:je|jou|het|u)?\s*,?\s*(?:dat\s+(?:ik|we)\s+)?/i,
    /\b(?:ik|we|wij)\s+(?:heb|hebben)\s+(?:het\s+)?(?:beloofd|toegezegd)\s*,?\s*(?:dat\s+(?:ik|we|wij)\s+|om\s+|te\s+)?/i,
    /\b(?:ik|we)\s+neem\s+(?:het|dat|dit)\s+(?:wel\s+)?op\s+(?:me|mij)\b\s*(?:om\s+)?/i,
    /\b(?:ik|we)\s+neem\s+(?:\p{L}+\s+){1,3}?voor\s+mijn\s+rekening\b[,:]?\s*/iu,
    // The object first, the verb and "ik" after it: "Dat regel ik wel", "De boodschappen doe ik".
    /(?<![\p{L}])(?=(?:regel|doe|bel|breng|haal|betaal|koop|boek|stuur|maak|fix|check|schrijf|mail|app|neem|geef|kook|was|ruim|zet|leg|vraag|zeg|bestel|repareer|organiseer|plan)\s+ik(?![\p{L}]))/iu,
    /\b(?:ik|we|wij)\s+(?:zal|zullen|ga|gaan)\s+(?!niet\b|nooit\b|kijken\b)/i,
    /\b(?:ik|we)\s+(?=(?:bel|stuur|breng|betaal|koop|boek|regel|maak|schrijf|haal|geef|mail|app|doe|fix|check|bestel|repareer|ruim|kook|was|zet|leg|neem|vraag|zeg|organiseer|plan)\b)(?!neem\s+(?:het|dat)\s+op)/i,
    /\blaat\s+(?:mij|me)\s+(?!nadenken\b|even kijken\b|kijken\b)/i,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^(?:ik|we|wij)\s+(?:kan|kunnen)\s+(?!niet\b|geen\b|nooit\b)(?!.*(?:\?\s*$|(?<![\p{L}])(?:niet|geen|nooit)(?![\p{L}])))/iu,
    /\b(?:ik|we|wij)\s+(?:zorg|zorgen)\s+(?:er\s+)?(?:wel\s+)?(?:ervoor|voor)?\s*(?:dat\s+)?/i,
    /\blaat\s+(?:het|dat)\s+(?:maar\s+)?aan\s+(?:mij|ons)\s+over\s*[,:]?\s*/i,
    // Having said so: "ik heb gezegd dat ik de tent meebreng" (not "…dat ik ziek ben").
    /\b(?:ik\s+(?:heb|zei)|we\s+(?:hebben|zeiden))\s+(?:\p{L}+\s+)?(?:gezegd\s+)?,?\s*dat\s+(?:ik|we|wij)\s+(?!.*(?<![\p{L}])(?:ben|was|waren|zijn|had|heb|niet|geen)\s*[.!]?$)/iu,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:zeg|vraag|laat\s+\S+\s+weten)\b/i,
  task: [
    /\b(?:ik|we|wij)\s+(?:zou|zouden)\s+(?:\p{L}+\s+){0,5}?moeten\s+/iu,
    /\b(?:ik|we|wij)\s+(?:moet|moeten|zou moeten|zouden moeten)\s+(?:nog\s+|echt\s+)?/i,
    /\b(?:ik|we)\s+(?:heb|hebben)\s+nodig\s*:?\s*/i,
    /\bherinner\s+(?:me|mij)\s+(?:eraan\s+)?(?:om\s+|dat\s+|aan\s+)?/i,
    /\b(?:vergeet|vergeten)\s+niet\s+(?:om\s+|te\s+|dat\s+)?/i,
    /\blaat\s+me\s+niet\s+vergeten\s+(?:om\s+|te\s+)?/i,
    /\bniet\s+vergeten[:,]?\s*/i,
    /^(?:denk\s+(?:eraan|erom|aan)|onthoud)\s*[:,]?\s*(?:dat\s+|om\s+|te\s+)?/i,
    /^(?:nog\s+)?(?:moet|moeten)\s+(?:nog\s+)?(?=\p{L})/iu,
    /^(?:taak|todo|herinnering)\s*[:,-]\s*/i,
  ],
  imperative: `bel bellen stuur sturen koop kopen betaal betalen boek boeken bestel bestellen schrijf schrijven vraag vragen
haal halen ophalen regel regelen annuleer annuleren controleer controleren bevestig bevestigen maak maken breng brengen
mail mailen app appen terugbellen reserveer reserveren verlengen zet voeg schrijf noteer`,
  lastVerb: /(?:bellen|kopen|betalen|halen|boeken|bestellen|sturen|regelen|maken|reserveren|verlengen|zeggen|repareren|mailen|appen|ruimen|brengen|zetten|leggen|geven|doen|nemen|vragen|schrijven|checken|plannen|wassen|poetsen|koken|printen|tekenen|vullen|zoeken|laden|opruimen|controleren|regelen|aanvragen|melden|gieten|voeren|maaien|verven|afspreken|langsgaan|nakijken|inleveren|opsturen|terugbrengen|uitnodigen|vervangen|wisselen|tanken|stofzuigen|dweilen|vergeten)(?:\s+(?:bij|in|op|voor|van|met|naar|uit|om|aan)\s+[^,.!?]{1,30})?\s*[.!]?$/iu,
  // The verbs and subjects that make a remark of a sentence ending on a verb.
  finite: /(?<![\p{L}])(?:ik|jij|je|hij|zij|ze|we|wij|jullie|u|komt|komen|gaat|gaan|wil|willen|moet|moeten|is|zijn|was|heeft|hebben|wordt|worden|zal|zullen|kan|kunnen|mag|blijft|laat)(?![\p{L}])/iu,
  idea: /^(?:zin om|heb je zin|hebben jullie zin|hebt u zin)\b|^(?:laten we|laat ons|zullen we (?:eens|anders|misschien)|wat dacht je van|wat zeg je van|hoe lijkt het je om|waarom \p{L}+(?:en) we (?:niet|geen)\b|wat als|hoe zit het met|misschien kunnen we|we zouden kunnen|ik zou kunnen|het zou (?:leuk|goed|handig|beter) zijn|idee\b)|(?<!\b(?:any|no|ni|geen|keine|aucune|nessuna|ho|nenhuma|faço)\s+)\bidee\b/iu,
  question: /^(?:komt|komen|gaat|gaan|kan|kunnen|moet|moeten|wordt|worden|staat|ligt|werkt|begint|opent|sluit|klopt|past|was|waren|had)\s+(?:de|het|die|dat|mijn|jouw|onze|ons|hun)\s(?!.*,)|^(?:ik\s+)?weet (?:het\s+)?niet,? of\b|^geen idee,? of\b|^(?:moeten|zullen|kunnen|zouden|is|zijn|heeft|hebben)\b(?!\s+\p{L}+\s+(?:is|was|staat|heeft|woont|komt|gaat|ligt)\b)(?=.*\b(?:we|ik|jij|je|ze|hij|het|er|de)\b)|^(?:kun|kan|kunt|heb|hebt|heeft|ben|bent|weet|weten|wil|wilt|ga|gaat|zou|zal|moet|mag|doe|doet|kom|komt|hoor|zie|vind|vindt|ken|ken|denk|snap|lukt|klopt|was|waren|had)\s+(?:je|jij|u|jullie|we|wij|ze|zij|hij|het|er|iemand)\b|(?:,\s*|\s)(?:toch|hè|of niet|niet|oké|ja)\s*[.?]?$|^(?:wie|wat|wanneer|waar|waarom|hoe|welke)\b(?!.*,)|^ik vraag me af\b/i,
  plan: /^(?:ik|we|wij)\s+(?:ga|gaan)\s+(?:(?:\p{L}+\s+){0,3}?(?:naar|met|uit|eten|weg|op vakantie|logeren|slapen|wandelen|fietsen|zwemmen)\b)/iu,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:altijd|elke (?:dag|week|ochtend|avond)|iedere (?:dag|week)|vaak|meestal|nooit)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:kerst|kerstmis|kerstavond|pasen|pinksteren|oud en nieuw|oudjaar|nieuwjaar|koningsdag|sinterklaas|hemelvaart|carnaval|bevrijdingsdag|feestdag|kerstvakantie|zomervakantie|meivakantie|herfstvakantie)(?![\p{L}])/iu,
  fact: /\b(?:zei|zegt|vertelde|ga|gaan|gaat|vertrek|vertrekken|verhuist|verhuizen|is|zijn|was|waren|heeft|hebben|had|kost|woont|begint|eindigt|opent|sluit|verloopt|verjaardag|afspraak|code|wachtwoord|nummer|adres|heet)\b/i,
  urgent: /\b(?:dringend|spoed|meteen|onmiddellijk|zo snel mogelijk|asap)\b/i,
  soon: /\b(?:vandaag|vanavond|vanochtend|vanmorgen|nu|straks)\b/i,
  evening: /\b(?:eten|etentje|diner|avondeten|tafel|restaurant|reserv\w*|ophalen|bioscoop|concert|feest|vanavond|borrel|'s avonds)\b/i,
  morning: /\b(?:ontbijt|'s ochtends|'s morgens|vanochtend)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: "'s avonds|'s middags|vanavond",
    am: "'s ochtends|'s morgens",
    forms: [
      ['(?:om |rond )?half {H}', (h) => [before(h), 30]],
      ['(?:om |rond )?kwart over {H}', (h) => [h, 15]],
      ['(?:om |rond )?kwart voor {H}', (h) => [before(h), 45]],
      ['(?:om |rond )?{M} over half {H}', (h, m) => [before(h), 30 + m]],
      ['(?:om |rond )?{M} voor half {H}', (h, m) => [before(h), 30 - m]],
      ['(?:om |rond )?{M} over {H}', (h, m) => [h, m]],
      ['(?:om |rond )?{M} voor {H}', (h, m) => [before(h), 60 - m]],
      ['(?:om |rond )?{H} uur', (h) => [h, 0]],
      ['(?:om|rond) {H}', (h) => [h, 0]],
    ],
  }),
  empty: ['wacht even', 'momentje', 'een momentje', 'even wachten', 'wacht eens', 'één seconde', 'een seconde', 'ogenblikje', 'wacht effe', 'fijne dag', 'fijne avond', 'fijn weekend', 'niks', 'niks niks', 'kan zijn', 'misschien', 'oké top', 'ja prima dank je', 'oké dank je', 'oké bedankt', 'ja hoor prima', 'ja prima', 'nou ja', 'dankjewel', 'dank u', 'dank u wel', 'bedankt hè', 'graag gedaan', 'geeft niet', 'maakt niet uit', 'laat maar zitten', 'jammer', 'helaas', 'tjonge', 'jeetje', 'oeps', 'hoi', 'hallo', 'goedemorgen', 'goedenavond', 'welterusten', 'tot morgen', 'tot later', 'doei doei', 'super', 'mooi', 'fijn', 'echt', 'echt waar', 'zeker', 'natuurlijk', 'ik snap het', 'snap ik', 'duidelijk', 'ja ja', 'nee nee', 'ach ja', 'o ja', 'oh ja', 'oké', 'oké dan', 'prima', 'goed', 'is goed', 'het is goed', 'helemaal goed', 'top', 'lekker', 'ja hoor', 'nou ja',
    'wacht even', 'momentje', 'even wachten', 'ik weet het niet', 'geen idee', 'dank je', 'dank je wel', 'bedankt', 'doei',
    'tot straks', 'tot zo', 'laat maar', 'klopt', 'precies', 'oké prima'],
  light: `de het een en of maar ik jij je hij zij ze wij we jullie mij me jou hem haar ons is ben bent zijn was heb heeft
hebben zal ga van in op aan met voor naar te om dat die dit niet geen ja nee al nog wel heel erg goed oké ok prima
top lekker hoor nou wacht even momentje wachten weet idee dank bedankt doei tot straks zo laat maar klopt precies dan
hè ehm tja dankjewel graag gedaan geeft maakt uit jammer helaas tjonge jeetje oeps hoi hallo goedemorgen goedenavond welterusten super mooi fijn echt waar zeker natuurlijk snap duidelijk ach o oh`,
};
