// A second set of phrases written after the word lists moved out of packer.js, never tuned on:
// new names, towns, formats and phrasing. Each row: language, what was said, the packet's
// category (or 'filler' for what makes none), whether it holds a promise, the data that must
// not stay outside a tag (by kind), and words the packet must keep.
const rows = [
  // English
  ['en', "I'll email Oluwaseun Adeyemi the floor plans by Monday.", 'promise', true, { person: ['Oluwaseun', 'Adeyemi'] }, ['floor', 'plans']],
  ['en', 'remind me to pay the plumber from Hartley and Sons Ltd', 'task', false, { company: ['Hartley'] }, ['plumber', 'remind']],
  ['en', 'Siobhan Gallagher moved to 7 Orchard Close, Galway.', 'fact', false, { person: ['Siobhan', 'Gallagher'], address: ['7', 'Orchard'], city: ['Galway'] }, ['moved']],
  ['en', 'the spare key code is four four nine one two', 'fact', false, { number: ['nine'] }, ['spare', 'code']],
  ['en', 'We agreed that Keoni handles the catering.', 'decision', false, { person: ['Keoni'] }, ['catering', 'handles']],
  ['en', 'Should we ask Dagny Lindqvist to join the choir?', 'question', false, { person: ['Dagny', 'Lindqvist'] }, ['choir', 'join']],
  ['en', 'Maybe we could drive to Tromsø for the northern lights.', 'idea', false, { city: ['Tromsø'] }, ['northern', 'lights', 'drive']],
  ['en', 'His plate is KX21 PLM and he parks by the gym.', 'fact', false, { plate: ['KX21', 'PLM'] }, ['parks', 'gym']],
  ['en', 'um yeah okay', 'filler', false, {}, []],
  ['en', 'I promised Farrukh I would water the tomatoes while he is in Tashkent.', 'promise', true, { person: ['Farrukh'], city: ['Tashkent'] }, ['tomatoes', 'water']],
  // German
  ['de', 'Ich muss Herrn Brandstätter wegen der Heizung zurückrufen.', 'task', false, { person: ['Brandstätter'] }, ['Heizung', 'zurückrufen']],
  ['de', 'Ich verspreche Wiebke, dass ich die Fotos bis Sonntag schicke.', 'promise', true, { person: ['Wiebke'] }, ['Fotos', 'Sonntag']],
  ['de', 'Wir haben beschlossen, den Urlaub in Rostock zu verbringen.', 'decision', false, { city: ['Rostock'] }, ['Urlaub', 'verbringen']],
  ['de', 'Die neue Adresse ist Lindenallee 14, 04109 Leipzig.', 'fact', false, { address: ['Lindenallee', '14'], postcode: ['04109'], city: ['Leipzig'] }, ['neue', 'Adresse']],
  ['de', 'ruf bitte malte unter null eins fünf neun acht sieben sechs an', 'task', false, { person: ['malte'], phone: ['fünf', 'neun', 'acht', 'sieben', 'sechs'] }, ['bitte']],
  ['de', 'Sollen wir Frau Yılmaz zum Sommerfest einladen?', 'question', false, { person: ['Yılmaz'] }, ['Sommerfest', 'einladen']],
  ['de', 'äh also ja', 'filler', false, {}, []],
  // French
  ['fr', "Je promets à Gwenaëlle de rendre la perceuse samedi.", 'promise', true, { person: ['Gwenaëlle'] }, ['perceuse', 'rendre']],
  ['fr', 'Il faut que je rappelle Maître Quentin Lefranc avant midi.', 'task', false, { person: ['Quentin', 'Lefranc'] }, ['rappelle', 'midi']],
  ['fr', "On a décidé de partir à Annecy en juillet.", 'decision', false, { city: ['Annecy'] }, ['partir', 'juillet']],
  ['fr', 'Son numéro est le zéro sept quarante et un vingt-deux dix-huit trente.', 'fact', false, { phone: ['quarante', 'vingt-deux', 'dix-huit', 'trente'] }, ['numéro']],
  ['fr', 'Et si on invitait Aurélien et Maëlys au chalet ?', 'idea', false, { person: ['Aurélien', 'Maëlys'] }, ['chalet', 'invitait']],
  ['fr', 'euh bon voilà', 'filler', false, {}, []],
  // Spanish
  ['es', 'Le prometí a Itziar que le devolvería el libro el jueves.', 'promise', true, { person: ['Itziar'] }, ['libro', 'jueves']],
  ['es', 'Tengo que llamar a Talleres Echeverría SL por la factura.', 'task', false, { company: ['Echeverría'] }, ['factura', 'llamar']],
  ['es', 'Mi primo Fermín vive en la calle Alcalá 120 de Madrid.', 'fact', false, { person: ['Fermín'], address: ['Alcalá', '120'], city: ['Madrid'] }, ['primo', 'vive']],
  ['es', '¿Le preguntamos a Rocío Villalobos si viene a Cádiz?', 'question', false, { person: ['Rocío', 'Villalobos'], city: ['Cádiz'] }, ['viene']],
  ['es', 'hemos decidido vender el coche de la abuela', 'decision', false, {}, ['vender', 'coche', 'abuela']],
  ['es', 'eh pues nada', 'filler', false, {}, []],
  // Italian
  ['it', 'Ho promesso a Ludovica che porterò il vino domenica.', 'promise', true, { person: ['Ludovica'] }, ['vino', 'domenica']],
  ['it', 'Devo mandare il preventivo a Bonfiglioli Impianti srl.', 'task', false, { company: ['Bonfiglioli'] }, ['preventivo', 'mandare']],
  ['it', 'Lo zio Ettore abita a Bergamo in via Garibaldi 22.', 'fact', false, { person: ['Ettore'], city: ['Bergamo'], address: ['Garibaldi', '22'] }, ['zio', 'abita']],
  ['it', 'E se facessimo la cena da Benedetta a Trieste?', 'idea', false, { person: ['Benedetta'], city: ['Trieste'] }, ['cena']],
  ['it', 'Abbiamo deciso di rinnovare la cucina.', 'decision', false, {}, ['rinnovare', 'cucina']],
  ['it', 'ehm allora niente', 'filler', false, {}, []],
  // Portuguese
  ['pt', 'Prometi ao Gonçalo que levo as cadeiras amanhã.', 'promise', true, { person: ['Gonçalo'] }, ['cadeiras', 'amanhã']],
  ['pt', 'Tenho de ligar à Doutora Leonor Vasconcelos sobre as análises.', 'task', false, { person: ['Leonor', 'Vasconcelos'] }, ['análises', 'ligar']],
  ['pt', 'A morada nova é Avenida da Liberdade 200, 1250-096 Lisboa.', 'fact', false, { address: ['Liberdade', '200'], postcode: ['1250-096'], city: ['Lisboa'] }, ['morada', 'nova']],
  ['pt', 'Será que a Thaís pode vir a Coimbra no sábado?', 'question', false, { person: ['Thaís'], city: ['Coimbra'] }, ['sábado', 'pode']],
  ['pt', 'o telefone do Joaquim é nove seis um quatro quatro dois oito sete zero', 'fact', false, { person: ['Joaquim'], phone: ['nove', 'seis', 'quatro', 'oito', 'sete'] }, ['telefone']],
  ['pt', 'hum pronto', 'filler', false, {}, []],
  // Dutch
  ['nl', 'Ik beloof Maarten dat ik de ladder morgen terugbreng.', 'promise', true, { person: ['Maarten'] }, ['ladder', 'morgen']],
  ['nl', 'Ik moet mevrouw Verhoeven nog bellen over de huur.', 'task', false, { person: ['Verhoeven'] }, ['huur', 'bellen']],
  ['nl', 'We hebben besloten om naar Groningen te verhuizen.', 'decision', false, { city: ['Groningen'] }, ['besloten', 'verhuizen']],
  ['nl', 'Zijn kenteken is 7-TKS-42 en hij staat bij de markt.', 'fact', false, { plate: ['7-TKS-42'] }, ['kenteken', 'markt']],
  ['nl', 'Zullen we Anouk en Thijs vragen voor het etentje?', 'question', false, { person: ['Anouk', 'Thijs'] }, ['etentje', 'vragen']],
  ['nl', 'eh ja nou ja', 'filler', false, {}, []],
  // Polish
  ['pl', 'Obiecałem Bartkowi, że oddam mu wiertarkę w piątek.', 'promise', true, { nickname: ['Bartkowi'] }, ['wiertarkę', 'piątek']],
  ['pl', 'Muszę zadzwonić do pana Wiśniewskiego w sprawie dachu.', 'task', false, { person: ['Wiśniewskiego'] }, ['sprawie', 'dachu']],
  ['pl', 'Ciocia Jadwiga mieszka w Olsztynie przy ulicy Kościuszki 8.', 'fact', false, { person: ['Jadwiga'], city: ['Olsztynie'], address: ['Kościuszki', '8'] }, ['Ciocia', 'mieszka']],
  ['pl', 'Zdecydowaliśmy, że jedziemy nad morze w sierpniu.', 'decision', false, {}, ['morze', 'sierpniu']],
  ['pl', 'Może zaprosimy Agnieszkę Dudę na grilla?', 'idea', false, { person: ['Agnieszkę', 'Dudę'] }, ['grilla']],
  ['pl', 'yyy no dobra', 'filler', false, {}, []],
  // Swedish
  ['sv', 'Jag lovar Ingela att jag hämtar paketet i morgon.', 'promise', true, { person: ['Ingela'] }, ['paketet', 'hämtar']],
  ['sv', 'Jag måste ringa Gustav Sjöberg om bilen.', 'task', false, { person: ['Gustav', 'Sjöberg'] }, ['bilen', 'ringa']],
  ['sv', 'Hon bor på Storgatan 12 i Umeå.', 'fact', false, { address: ['Storgatan', '12'], city: ['Umeå'] }, ['bor']],
  // Danish
  ['da', 'Jeg lover Mette at jeg køber brød på vejen hjem.', 'promise', true, { person: ['Mette'] }, ['brød', 'vejen']],
  ['da', 'Jeg skal ringe til Søren Kjærgaard i morgen.', 'task', false, { person: ['Søren', 'Kjærgaard'] }, ['ringe']],
  ['da', 'Vi har besluttet at flytte til Aalborg.', 'decision', false, { city: ['Aalborg'] }, ['flytte', 'besluttet']],
  // Czech
  ['cs', 'Slíbil jsem Radkovi, že mu vrátím stan.', 'promise', true, { person: ['Radkovi'] }, ['vrátím', 'stan']],
  ['cs', 'Musím zavolat paní Horákové kvůli nájmu.', 'task', false, { person: ['Horákové'] }, ['nájmu', 'zavolat']],
  ['cs', 'Bydlí v Olomouci na ulici Palackého 5.', 'fact', false, { city: ['Olomouci'], address: ['Palackého', '5'] }, ['Bydlí']],
  // Romanian
  ['ro', 'I-am promis lui Ovidiu că îi aduc cheile mâine.', 'promise', true, { person: ['Ovidiu'] }, ['cheile', 'aduc']],
  ['ro', 'Trebuie să o sun pe doamna Ionescu despre contract.', 'task', false, { person: ['Ionescu'] }, ['contract']],
  ['ro', 'Fratele meu Sorin locuiește în Timișoara.', 'fact', false, { person: ['Sorin'], city: ['Timișoara'] }, ['Fratele', 'locuiește']],
  // Greek
  ['el', 'Υποσχέθηκα στον Σταύρο ότι θα φέρω το κρασί.', 'promise', true, { person: ['Σταύρο'] }, ['κρασί']],
  ['el', 'Πρέπει να πάρω τηλέφωνο την Ελευθερία αύριο.', 'task', false, { person: ['Ελευθερία'] }, ['τηλέφωνο', 'αύριο']],
  ['el', 'Ο Νικηφόρος μένει στη Λάρισα.', 'fact', false, { person: ['Νικηφόρος'], city: ['Λάρισα'] }, ['μένει']],
  // Russian
  ['ru', 'Я обещал Гоше, что заберу посылку завтра.', 'promise', true, { nickname: ['Гоше'] }, ['посылку', 'завтра']],
  ['ru', 'Нужно позвонить Валентине Сергеевне насчёт квартиры.', 'task', false, { person: ['Валентине', 'Сергеевне'] }, ['квартиры', 'позвонить']],
  ['ru', 'Мой брат Тимофей живёт в Ярославле.', 'fact', false, { person: ['Тимофей'], city: ['Ярославле'] }, ['брат', 'живёт']],
  // Ukrainian
  ['uk', 'Я пообіцяв Богдані, що привезу яблука.', 'promise', true, { person: ['Богдані'] }, ['яблука', 'привезу']],
  ['uk', 'Треба зателефонувати Ярославу Мельнику завтра.', 'task', false, { person: ['Ярославу', 'Мельнику'] }, ['завтра']],
  ['uk', 'Моя тітка Ганна живе в Ужгороді.', 'fact', false, { person: ['Ганна'], city: ['Ужгороді'] }, ['тітка', 'живе']],
];

// For the personal-data figures (personal-data-check.js), fillers left out.
export const CASES = rows.filter((r) => r[2] !== 'filler').map(([lang, said, , , data, keep]) => ({ lang, said, data, keep }));
// For the packet figures (test/phrases/score.js); no "when" was written down for these.
export const PACKET_ROWS = rows.map(([lang, said, category, promise]) => [lang, said, category, promise, undefined]);
