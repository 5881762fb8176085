// A seventh set of phrases, written before the rules that came after the sixth set and scored
// on the cleaner as it was; never used to tune it. Weighted towards personal data said the way
// the recogniser writes it: lower-case transcripts with given names after verbs and
// prepositions, names after articles and prepositions in Portuguese, Spanish and Italian, trade
// words before surnames, plates with their letters said apart, streets of one word, and the
// holidays and everyday words that must stay; English and the seven most spoken languages,
// with names, nicknames, companies, towns and streets none of the earlier sets or test tables uses.
// Each row: language, what was said, the packet's category (or 'filler'), whether it holds a
// promise, the data that must not stay outside a tag (by kind), and words the packet must keep.
const rows = [
  // English
  ['en', 'i promised to drive rosalind to the airport on friday', 'promise', true, { person: ['rosalind'] }, ['airport', 'friday']],
  ['en', 'we had dinner with thaddeus and his sister at the pub', 'fact', false, { person: ['thaddeus'] }, ['dinner', 'sister', 'pub']],
  ['en', 'the roofer Mulholland says the gutters need replacing', 'fact', false, { person: ['Mulholland'] }, ['roofer', 'gutters']],
  ['en', 'the car reg is L K 19 W X R', 'fact', false, { plate: ['L', 'K', '19', 'W', 'X', 'R'] }, ['car', 'reg']],
  ['en', 'She moved to 27 Coldharbour, just past the church.', 'fact', false, { address: ['27', 'Coldharbour'] }, ['moved', 'church']],
  ['en', "We're going to my aunt's for Easter and coming back after Boxing Day.", 'fact', false, {}, ['aunt', 'Easter', 'Boxing', 'Day']],
  ['en', 'i need to fly home on sunday and leave the car at the station', 'task', false, {}, ['fly', 'home', 'sunday', 'car', 'station']],
  ['en', 'can you ask ignatius about the boiler', 'question', false, { person: ['ignatius'] }, ['boiler']],
  ['en', 'I said to Wilhelmina I would ring Hartigan Electrical about the fuse box.', 'promise', true, { person: ['Wilhelmina'], company: ['Hartigan'] }, ['fuse', 'box']],
  ['en', 'met up with ptolemy near Broadstairs yesterday', 'fact', false, { person: ['ptolemy'], city: ['Broadstairs'] }, ['yesterday']],
  ['en', 'Cheers for that.', 'filler', false, {}, []],
  // German
  ['de', 'ich muss noch edeltraud anrufen wegen dem geburtstag', 'task', false, { person: ['edeltraud'] }, ['geburtstag', 'anrufen']],
  ['de', 'ich fahre morgen mit hildegunde zum baumarkt', 'fact', false, { person: ['hildegunde'] }, ['morgen', 'baumarkt']],
  ['de', 'Die Rechnung der Schreinerei Obermüller kommt per Post.', 'fact', false, { company: ['Obermüller'] }, ['Rechnung', 'Schreinerei', 'Post']],
  ['de', 'Das Kennzeichen ist K S T R 482.', 'fact', false, { plate: ['K', 'S', 'T', 'R', '482'] }, ['Kennzeichen']],
  ['de', 'Oma wohnt jetzt Kohlhöfen 12 in Lüneburg.', 'fact', false, { address: ['Kohlhöfen', '12'], city: ['Lüneburg'] }, ['Oma', 'wohnt']],
  ['de', 'Hast du bei der Bäckerei Tiefenthaler schon den Kuchen bestellt?', 'question', false, { company: ['Tiefenthaler'] }, ['Bäckerei', 'Kuchen']],
  ['de', 'wir sehen uns an ostern bei oma und zu pfingsten am see', 'fact', false, {}, ['ostern', 'oma', 'pfingsten', 'see']],
  ['de', 'ich habe es dietlinde versprochen ich repariere ihr fahrrad', 'promise', true, { person: ['dietlinde'] }, ['fahrrad']],
  ['de', 'Frag mal bei Installateur Wendelstein nach, ob er Zeit hat.', 'task', false, { person: ['Wendelstein'] }, ['Installateur', 'Zeit']],
  ['de', 'weißt du ob ottokar den schlüssel schon hat', 'question', false, { person: ['ottokar'] }, ['schlüssel']],
  ['de', 'Na gut, passt schon.', 'filler', false, {}, []],
  // French
  ['fr', "j'ai promis d'appeler apolline ce soir", 'promise', true, { person: ['apolline'] }, ['soir']],
  ['fr', 'on dîne chez bérangère samedi', 'fact', false, { person: ['bérangère'] }, ['dîne', 'samedi']],
  ['fr', 'La facture de la Boulangerie Vandermeersch est arrivée.', 'fact', false, { company: ['Vandermeersch'] }, ['facture', 'Boulangerie']],
  ['fr', "La plaque c'est F R 519 K L.", 'fact', false, { plate: ['F', 'R', '519', 'K', 'L'] }, ['plaque']],
  ['fr', 'il faut rappeler le plombier Kerjean pour la fuite', 'task', false, { person: ['Kerjean'] }, ['plombier', 'fuite']],
  ['fr', 'Nous partons à Pâques et revenons après la Toussaint.', 'fact', false, {}, ['Pâques', 'Toussaint']],
  ['fr', 'tu peux demander à bertille si elle vient dimanche', 'question', false, { person: ['bertille'] }, ['dimanche']],
  ['fr', 'je vais voir anselme au garage demain', 'fact', false, { person: ['anselme'] }, ['garage', 'demain']],
  ['fr', "J'ai vu la voiture de Blandine Lefaucheux devant l'école.", 'fact', false, { person: ['Blandine', 'Lefaucheux'] }, ['voiture', 'école']],
  ['fr', 'le petit de ségolène a la grippe', 'fact', false, { person: ['ségolène'] }, ['petit', 'grippe']],
  // Spanish
  ['es', 'le prometí a casimira que la llevaría al médico', 'promise', true, { person: ['casimira'] }, ['médico']],
  ['es', 'Mañana como con la Eulalia en el centro.', 'fact', false, { person: ['Eulalia'] }, ['centro']],
  ['es', 'He hablado con el Cosme y dice que sí.', 'fact', false, { person: ['Cosme'] }, ['hablado']],
  ['es', 'La factura de Fontanería Azcárate llegó ayer.', 'fact', false, { company: ['Azcárate'] }, ['factura', 'Fontanería', 'ayer']],
  ['es', 'La matrícula es 7319 K L T.', 'fact', false, { plate: ['7319', 'K', 'L', 'T'] }, ['matrícula']],
  ['es', 'Nos vamos en Semana Santa y volvemos para Navidad.', 'fact', false, {}, ['Semana', 'Santa', 'Navidad']],
  ['es', 'tengo que llamar a leocadio para lo del coche', 'task', false, { person: ['leocadio'] }, ['coche']],
  ['es', 'dile a la rosaura que pase por casa', 'task', false, { person: ['rosaura'] }, ['casa']],
  ['es', '¿Sabes si el electricista Iturriaga viene el martes?', 'question', false, { person: ['Iturriaga'] }, ['electricista', 'martes']],
  ['es', 'quedé con pili en la plaza', 'fact', false, { nickname: ['pili'] }, ['plaza']],
  ['es', 'El piso de mi tía está en Goya 38.', 'fact', false, { address: ['Goya', '38'] }, ['piso', 'tía']],
  // Italian
  ['it', 'ho promesso a venanzio che lo accompagno in stazione', 'promise', true, { person: ['venanzio'] }, ['stazione']],
  ['it', 'Domani pranzo con la Fiammetta e il Tancredi.', 'fact', false, { person: ['Fiammetta', 'Tancredi'] }, ['pranzo']],
  ['it', 'La fattura della Falegnameria Brambati è arrivata.', 'fact', false, { company: ['Brambati'] }, ['fattura', 'Falegnameria']],
  ['it', 'la targa è G K 482 T R', 'fact', false, { plate: ['G', 'K', '482', 'T', 'R'] }, ['targa']],
  ['it', "L'idraulico Pettenuzzo viene giovedì.", 'fact', false, { person: ['Pettenuzzo'] }, ['idraulico', 'giovedì']],
  ['it', 'A Pasqua andiamo dai nonni e a Ferragosto al mare.', 'fact', false, {}, ['Pasqua', 'Ferragosto', 'nonni', 'mare']],
  ['it', 'chiedi a clelia se ha le chiavi', 'task', false, { person: ['clelia'] }, ['chiavi']],
  ['it', 'sono uscito con gigetto ieri sera', 'fact', false, { nickname: ['gigetto'] }, ['ieri', 'sera']],
  ['it', 'Il negozio della Ferramenta Bortolazzi chiude alle sette.', 'fact', false, { company: ['Bortolazzi'] }, ['negozio', 'Ferramenta']],
  ['it', 'stasera vado da gaudenzio a vedere la partita', 'fact', false, { person: ['gaudenzio'] }, ['stasera', 'partita']],
  // Portuguese
  ['pt', 'prometi à januária que levo o bolo', 'promise', true, { person: ['januária'] }, ['bolo']],
  ['pt', 'Falei com o Baltazar ontem sobre a obra.', 'fact', false, { person: ['Baltazar'] }, ['ontem', 'obra']],
  ['pt', 'Vou almoçar com a Genoveva no sábado.', 'fact', false, { person: ['Genoveva'] }, ['almoçar', 'sábado']],
  ['pt', 'Ele disse que o Rosalvo vai trazer o carro.', 'fact', false, { person: ['Rosalvo'] }, ['carro']],
  ['pt', 'A fatura da Serralharia Quintela chegou hoje.', 'fact', false, { company: ['Quintela'] }, ['fatura', 'Serralharia', 'hoje']],
  ['pt', 'A matrícula é 52 X T 19.', 'fact', false, { plate: ['52', 'X', 'T', '19'] }, ['matrícula']],
  ['pt', 'Vamos para a casa da avó no Natal e na Páscoa.', 'fact', false, {}, ['casa', 'avó', 'Natal', 'Páscoa']],
  ['pt', 'tenho de ligar ao eusébio por causa da renda', 'task', false, { person: ['eusébio'] }, ['renda']],
  ['pt', 'encontrei o tonho na feira', 'fact', false, { nickname: ['tonho'] }, ['feira']],
  ['pt', 'pergunta ao canalizador Albergaria se pode vir amanhã', 'task', false, { person: ['Albergaria'] }, ['canalizador', 'amanhã']],
  // Dutch
  ['nl', 'ik heb beloofd dat ik hendrikje help met verhuizen', 'promise', true, { person: ['hendrikje'] }, ['verhuizen']],
  ['nl', 'morgen ga ik met wiebe naar de markt', 'fact', false, { person: ['wiebe'] }, ['morgen', 'markt']],
  ['nl', 'De rekening van Loodgieter Brinkhorst is binnen.', 'fact', false, { company: ['Brinkhorst'] }, ['rekening', 'Loodgieter']],
  ['nl', 'Het kenteken is G 482 T K.', 'fact', false, { plate: ['G', '482', 'T', 'K'] }, ['kenteken']],
  ['nl', 'Ze woont op het Boterdiep 33 in Winsum.', 'fact', false, { address: ['Boterdiep', '33'], city: ['Winsum'] }, ['woont']],
  ['nl', 'Met Pasen gaan we naar opa en met Sinterklaas blijven we thuis.', 'fact', false, {}, ['Pasen', 'opa', 'Sinterklaas', 'thuis']],
  ['nl', 'kun je aan tjitske vragen of ze komt', 'question', false, { person: ['tjitske'] }, ['vragen']],
  ['nl', 'De timmerman Wagenvoort komt vrijdag de deur maken.', 'fact', false, { person: ['Wagenvoort'] }, ['timmerman', 'deur', 'vrijdag']],
  ['nl', 'gisteren nog met gijsbert gegeten', 'fact', false, { person: ['gijsbert'] }, ['gisteren', 'gegeten']],
  ['nl', 'de sleutel ligt bij tante wilhelmien', 'fact', false, { person: ['wilhelmien'] }, ['sleutel', 'tante']],
  // Polish
  ['pl', 'obiecałem bożence że pomogę jej z przeprowadzką', 'promise', true, { person: ['bożence'] }, ['przeprowadzką']],
  ['pl', 'jutro jadę z mirosławem na działkę', 'fact', false, { person: ['mirosławem'] }, ['jutro', 'działkę']],
  ['pl', 'Faktura od Stolarni Wądołowski przyszła wczoraj.', 'fact', false, { company: ['Wądołowski'] }, ['Faktura', 'Stolarni', 'wczoraj']],
  ['pl', 'Rejestracja to G D 73R41.', 'fact', false, { plate: ['G', 'D', '73R41'] }, ['Rejestracja']],
  ['pl', 'Na Wielkanoc jedziemy do babci, a na Boże Narodzenie zostajemy w domu.', 'fact', false, {}, ['Wielkanoc', 'babci', 'Boże', 'Narodzenie', 'domu']],
  ['pl', 'zadzwoń do hydraulika Pietrzykowskiego w sprawie kranu', 'task', false, { person: ['Pietrzykowskiego'] }, ['hydraulika', 'kranu']],
  ['pl', 'spotkałam się z jadzią w kawiarni', 'fact', false, { nickname: ['jadzią'] }, ['kawiarni']],
  ['pl', 'powiedz wiesławowi żeby oddał klucze', 'task', false, { person: ['wiesławowi'] }, ['klucze']],
  ['pl', 'Mieszka na Piotrkowskiej 40 w Łodzi.', 'fact', false, { address: ['Piotrkowskiej', '40'], city: ['Łodzi'] }, ['Mieszka']],
  ['pl', 'Czy Radosław Kędzierski oddał już pieniądze?', 'question', false, { person: ['Radosław', 'Kędzierski'] }, ['pieniądze']],
];

// Every datum and every word to keep is said in its phrase, in the same spelling.
for (const [, said, , , data, keep] of rows) {
  for (const w of [...Object.values(data).flat(), ...keep]) if (!said.includes(w)) throw new Error(`seventh set: "${w}" is not in "${said}"`);
}

// For the personal-data figures (personal-data-check.js), fillers left out.
export const CASES = rows.filter((r) => r[2] !== 'filler').map(([lang, said, , , data, keep]) => ({ lang, said, data, keep }));
// For the packet figures (test/phrases/score.js); no "when" was written down for these.
export const PACKET_ROWS = rows.map(([lang, said, category, promise]) => [lang, said, category, promise, undefined]);
