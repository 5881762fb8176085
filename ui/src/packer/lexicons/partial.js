// Languages the recogniser writes that are read in part: what their speakers say to promise, to
// set themselves a task and to ask, and their acknowledgements. Used only for a phrase known to
// be in one of them; their dates and clock times are not read.
const NEVER = /(?!)/;
const part = (code, { decision = [], promise, task, question, fact, urgent = NEVER, empty, light }) => ({
  code, lead: NEVER, decision: decision.map((re) => ({ re })), promiseTo: null, promise, task, imperative: '', idea: NEVER, question, fact,
  urgent, soon: NEVER, evening: NEVER, morning: NEVER, clock: () => [], empty, light: `${light} ${empty.join(' ')}`,
});

export default [
  part('sv', {
    decision: [/\b(?:vi|jag)\s+(?:har\s+)?(?:bestämt|bestämde|beslutat|beslutade|kommit\s+överens\s+om)\s+(?:att\s+|oss\s+för\s+)?/i],
    promise: [/\bjag\s+(?:ska|skall|lovar(?:\s+att)?|kommer\s+att)\s+(?:jag\s+)?/i, /\b(?:jag\s+(?:återkommer|hör\s+av\s+mig)|lita\s+på\s+mig|du\s+kan\s+räkna\s+med\s+mig)\b[,:]?\s*/i, /\bjag\s+(?=(?:fixar|hämtar|ringer|skickar|köper|betalar|bokar|ordnar|lämnar|kollar)\b)/i, /\bjag\s+(?:lovade|har\s+lovat)\s+(?:\S+\s+)?att\s+(?:jag\s+)?/i],
    task: [/\bjag\s+(?:måste|behöver|borde)\s+/i, /\bpåminn\s+mig\s+(?:om\s+)?(?:att\s+)?/i, /\bglöm\s+inte\s+(?:att\s+)?/i, /^(?=(?:ring|köp|skicka|betala|boka|hämta|mejla|fixa|kolla|lämna|skriv|beställ|avboka|ta\s+med|swisha)(?![\p{L}]))/iu],
    question: /^(?:ska|borde|kan|vem|vad|när|var|varför|hur|vilken|vet\s+du|vet\s+ni|har\s+du|har\s+ni|har\s+vi|är\s+det|finns\s+det)\b/i,
    fact: /\b(?:är|var|har|kostar|börjar|slutar)\b/i,
    empty: ['okej', 'visst', 'tack', 'tack så mycket', 'fint', 'absolut', 'precis', 'ingen aning', 'vänta lite', 'jaha'],
    light: 'jag du han hon vi de det den en ett och eller men att är var har på i med för inte ja nej så',
  }),
  part('da', {
    decision: [/\b(?:vi|jeg)\s+(?:har\s+)?(?:besluttet|besluttede|bestemt|bestemte|aftalt|aftalte)\s+(?:at\s+|os\s+for\s+)?/i],
    promise: [/\bjeg\s+(?:skal\s+nok|vil|lover\s+(?:at\s+)?)\s*/i, /\b(?:jeg\s+(?:vender\s+tilbage|giver\s+(?:dig\s+)?besked|melder\s+tilbage)|(?:du\s+kan\s+)?regne\s+med\s+mig|stol\s+på\s+mig)\b[,:]?\s*/i, /\bjeg\s+(?:lovede|har\s+lovet)\s+(?:\S+\s+)?at\s+(?:jeg\s+)?/i],
    task: [/\bjeg\s+(?:må|skal\s+huske\s+at|skal|bør|har\s+brug\s+for\s+at)\s+/i, /\bmind\s+mig\s+om\s+(?:at\s+)?/i, /\bglem\s+ikke\s+(?:at\s+)?/i, /^husk\s+(?:at\s+)?/i, /^(?=(?:ring|køb|send|betal|book|hent|skriv|bestil|tjek|aflys|mail)(?![\p{L}]))/iu],
    question: /^(?:skal|bør|kan|hvem|hvad|hvornår|hvor|hvorfor|hvordan|hvilken|ved\s+du|ved\s+i|har\s+du|har\s+i|har\s+vi|er\s+der|er\s+det)\b/i,
    fact: /\b(?:er|var|har|koster|starter|slutter)\b/i,
    empty: ['okay', 'fint', 'tak', 'mange tak', 'jamen', 'præcis', 'det er fint', 'vent lidt', 'ingen anelse'],
    light: 'jeg du han hun vi de det den en et og eller men at er var har på i med for ikke ja nej så',
  }),
  part('cs', {
    decision: [/(?<![\p{L}])(?:rozhodli|rozhodl|rozhodla|dohodli)\s+jsme(?:\s+se)?,?\s*(?:že\s+)?/iu, /(?<![\p{L}])(?:rozhodl|rozhodla)\s+jsem(?:\s+se)?,?\s*(?:že\s+)?/iu],
    promise: [/\b(?:slibuji|slibuju|slibujeme|slíbil\s+jsem|slíbila\s+jsem|slíbili\s+jsme)\s*,?\s*(?:že\s+)?/i, /(?<![\p{L}])(?=(?:zavolám|pošlu|koupím|udělám|zaplatím|napíšu|přinesu|vyřídím|zarezervuji|objednám)(?![\p{L}]))/iu],
    task: [/\b(?:musím|musíme|měl\s+bych|měla\s+bych|potřebuji|potřebuju)\s+/i, /\bpřipomeň\s+mi\s+/i, /\bnezapomeň\s+/i, /^(?=(?:zavolej|zavolejte|kup|kupte|pošli|pošlete|zaplať|zaplaťte|objednej|zarezervuj|vyzvedni|napiš|zkontroluj|vezmi|přines|zruš|odnes|domluv|připomeň)(?![\p{L}]))/iu],
    question: /^(?:máme|mám|můžeme|kdo|co|kdy|kde|proč|jak|který|která|nevíš|víš|nevíte|víte|máš|máte|nemáš|bude|je\s+(?:tam|to|už))(?![\p{L}])/iu,
    fact: /\b(?:je|jsou|byl|byla|má|stojí|začíná|končí)\b/i,
    empty: ['dobře', 'jasně', 'díky', 'děkuji', 'v pohodě', 'no jo', 'přesně', 'moment', 'nevím', 'tak jo'],
    light: 'já ty on ona my vy oni to ten ta a i ale nebo je jsem jsou v na s z do že se ne ano no tak',
  }),
  part('ro', {
    decision: [/\b(?:am\s+decis|am\s+hotărât|ne-am\s+hotărât|am\s+stabilit)\s+(?:că\s+|să\s+)?/i],
    promise: [/\b(?:promit|am\s+promis)\s+(?:\S+\s+)?(?:că\s+|să\s+)?/i, /\b(?:o\s+să|am\s+să|voi)\s+/i],
    task: [/\b(?:trebuie\s+să|am\s+nevoie\s+să|ar\s+trebui\s+să)\s+/i, /\bamintește-mi\s+(?:să\s+)?/i, /\bnu\s+uita\s+(?:să\s+)?/i, /^(?=(?:sună|cumpără|trimite|plătește|rezervă|ia|adu|scrie|verifică|anulează|comandă|programează)(?:-\p{L}+)*(?![\p{L}-]))/iu],
    question: /^(?:ar\s+trebui|putem|cine|ce|când|unde|de\s+ce|cum|care|știi|știți|nu\s+știi|ai|aveți|poți|puteți|vine|mai\s+avem|e\s+deschis)(?![\p{L}])/iu,
    fact: /\b(?:este|e|sunt|era|are|costă|începe|se\s+termină)\b/i,
    empty: ['bine', 'mersi', 'gata', 'mulțumesc', 'sigur', 'exact', 'stai puțin', 'nu știu', 'în regulă', 'bun'],
    light: 'eu tu el ea noi voi ei și sau dar că este sunt la de în pe cu nu da',
  }),
  part('el', {
    decision: [/(?<![\p{L}])(?:αποφασίσαμε|αποφάσισα|συμφωνήσαμε)\s+(?:ότι\s+|να\s+)?/iu],
    promise: [/\b(?:θα|υπόσχομαι\s+(?:ότι\s+|να\s+)?|υποσχέθηκα\s+(?:\S+\s+)?(?:ότι\s+|να\s+)?)\s*/i],
    task: [/\b(?:πρέπει\s+να|χρειάζεται\s+να|χρειάζομαι)\s+/i, /\bθύμισέ\s+μου\s+(?:να\s+)?/i, /\bμην\s+ξεχάσεις\s+(?:να\s+)?/i, /^(?=(?:τηλεφώνησε|πάρε\s+τηλέφωνο|αγόρασε|στείλε|πλήρωσε|κλείσε|φέρε|γράψε|έλεγξε|ακύρωσε|παράγγειλε)(?![\p{L}]))/iu],
    question: /^(?:μπορούμε|ποιος|ποια|τι|πότε|πού|γιατί|πώς|ξέρεις|ξέρετε|έχεις|έχετε|έχουμε|μήπως|υπάρχει)(?![\p{L}])/iu,
    fact: /\b(?:είναι|ήταν|έχει|κοστίζει|αρχίζει|τελειώνει)\b/i,
    empty: ['εντάξει', 'ευχαριστώ', 'καλά', 'ναι καλά', 'σωστά', 'ακριβώς', 'μια στιγμή', 'δεν ξέρω', 'τέλεια'],
    light: 'εγώ εσύ αυτός αυτή εμείς εσείς αυτοί και ή αλλά να θα είναι σε το τη την τον με για από δεν ναι',
  }),
  part('ru', {
    decision: [/(?<![\p{L}])(?:мы\s+)?(?:решили|договорились|я\s+решил|я\s+решила)\s*,?\s*(?:что\s+)?/iu],
    promise: [/\b(?:обещаю|обещаем|я\s+(?:по)?обещал|я\s+(?:по)?обещала)\s*,?\s*(?:что\s+)?/i, /\bя\s+(?:(?:обязательно|точно|сам|сама|сегодня|завтра)\s+)?(?:буду|(?=(?:позвоню|перезвоню|отправлю|пришлю|куплю|сделаю|заплачу|напишу|принесу|заберу|закажу|верну|привезу|приду|приеду|помогу|починю|проверю|переведу|оплачу)(?![\p{L}])))/iu],
    task: [/\b(?:мне\s+нужно|мне\s+надо|я\s+должен|я\s+должна|надо|нужно)\s+/i, /\bнапомни\s+(?:мне\s+)?/i, /\bне\s+забудь\s+/i, /^(?=(?:позвони|позвоните|купи|купите|отправь|отправьте|заплати|оплати|забронируй|забери|напиши|проверь|принеси|закажи|отмени|сходи|возьми|переведи|запиши)(?![\p{L}]))/iu],
    question: /^(?:нам|стоит\s+ли|может|кто|что|когда|где|почему|как|какой|какая|(?:ты\s+|вы\s+)?не\s+(?:знаешь|знаете|помнишь|подскажешь|подскажете)|знаешь|(?:во|в)\s+сколько|сколько|у\s+(?:нас|тебя|вас)\s+есть)(?![\p{L}])|^\p{L}+\s+ли(?![\p{L}])/iu,
    fact: /\b(?:это|есть|был|была|стоит|начинается|заканчивается)\b/i,
    empty: ['ок', 'окей', 'ладно', 'хорошо', 'спасибо', 'понятно', 'ясно', 'точно', 'секунду', 'не знаю', 'ну ладно'],
    light: 'я ты он она мы вы они и или но что это в на с к по не да нет ну так',
  }),
  part('uk', {
    decision: [/(?<![\p{L}])(?:ми\s+)?(?:вирішили|домовилися|я\s+вирішив|я\s+вирішила)\s*,?\s*(?:що\s+)?/iu],
    promise: [/\b(?:обіцяю|обіцяємо|я\s+(?:по)?обіцяв|я\s+(?:по)?обіцяла)\s*,?\s*(?:що\s+)?/i, /\bя\s+(?:(?:обов'язково|точно|сам|сама|сьогодні|завтра)\s+)?(?:буду|(?=(?:зателефоную|подзвоню|передзвоню|надішлю|куплю|зроблю|заплачу|напишу|принесу|заберу|замовлю|поверну|привезу|прийду|приїду|допоможу|полагоджу|перевірю|перекажу|оплачу)(?![\p{L}])))/iu],
    task: [/\b(?:мені\s+треба|мені\s+потрібно|я\s+мушу|треба|потрібно)\s+/i, /\bнагадай\s+(?:мені\s+)?/i, /\bне\s+забудь\s+/i, /^(?=(?:подзвони|зателефонуй|купи|надішли|відправ|заплати|сплати|забронюй|забери|напиши|перевір|принеси|замов|скасуй|візьми|переведи)(?![\p{L}]))/iu],
    question: /^(?:нам|чи|хто|що|коли|де|чому|як|який|яка|(?:ти\s+|ви\s+)?не\s+(?:знаєш|знаєте|пам'ятаєш)|знаєш|о\s+котрій|скільки)(?![\p{L}])/iu,
    fact: /\b(?:це|є|був|була|коштує|починається|закінчується)\b/i,
    empty: ['ок', 'добре', 'гаразд', 'дякую', 'зрозуміло', 'ясно', 'точно', 'секунду', 'не знаю', 'ну добре'],
    light: 'я ти він вона ми ви вони і й або але що це в у на з до не так ні ну',
  }),
];
