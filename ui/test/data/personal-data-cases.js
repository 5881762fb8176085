// Phrases with other people's data, as the recogniser writes them: each lists what must go
// (data, by kind) and what must stay (keep). Half are built from templates per language, filled with
// names, cities and numbers from many countries, in capitals and in lower case.
const hand = [
  // German nouns are words, a company ends at its legal form, a town follows a postcode.
  ['de', 'Der Elektriker hat die Steckdose im Wohnzimmer repariert.', {}, ['Elektriker', 'Steckdose', 'Wohnzimmer']],
  ['de', 'Die Mahnung von Krautwurst Haustechnik GmbH kam per Post an Birkenstraße 9, 79098 Freiburg.', { company: ['Krautwurst', 'Haustechnik'], address: ['Birkenstraße', '9', '79098'], city: ['Freiburg'] }, ['Mahnung', 'Post']],
  ['sv', 'Räkningen från Lövgrens Måleri AB ligger på bordet.', { company: ['Lövgrens', 'Måleri'] }, ['Räkningen', 'bordet']],
  ['pl', 'Dzwoniła pani Bożena Jabłońska z Kowalewski i Wspólnicy Sp. z o.o. w sprawie umowy.', { person: ['Bożena', 'Jabłońska'], company: ['Kowalewski', 'Wspólnicy'] }, ['sprawie', 'umowy']],
  ['fr', "Le colis part au 8 rue des Capucins, 69001 Lyon, chez Dupuis-Arnaud SARL.", { address: ['8', 'Capucins', '69001'], city: ['Lyon'], company: ['Dupuis-Arnaud'] }, ['colis']],
  ['de', 'frag mal jolanta ob sie am wochenende kann', { person: ['jolanta'] }, ['wochenende']],
  // Plates with their figures said as words, and a plate named a few words before its verb.
  ['en', 'the registration is H T six two X B N', { plate: ['H', 'T', 'six', 'two', 'X', 'B', 'N'] }, ['registration']],
  ['it', 'la targa del furgone di mio cognato è f t cinque nove quattro r s', { plate: ['f', 't', 'cinque', 'nove', 'quattro', 'r', 's'] }, ['targa', 'furgone', 'cognato']],
  ['pt', 'a placa do caminhão é b x k dois um oito z', { plate: ['b', 'x', 'k', 'dois', 'um', 'oito', 'z'] }, ['placa', 'caminhão']],
  ['en', 'the reg is one of those new ones', {}, ['new', 'ones']],
  // A lower-case phrase opening with a word that is also a given name; it once threw.
  ['it', 'fortunato che sei arrivato in tempo', {}, ['fortunato', 'tempo']],
  ['en', 'Auntie Mwajuma sends her love from Mombasa.', { person: ['Mwajuma'], city: ['Mombasa'] }, ['Auntie', 'love']],
  ['en', 'Call Chukwuemeka Okonkwo about the invoice.', { person: ['Chukwuemeka', 'Okonkwo'] }, ['invoice']],
  ['en', "Tell Priya's mum the report is ready.", { person: ['Priya'] }, ['report', 'ready', 'mum']],
  ['en', 'Ask auntie Wanjiru if she wants the bill split.', { person: ['Wanjiru'] }, ['auntie', 'bill', 'split']],
  ['en', 'Meet Mr. Abdul Rahman at 42 Baker Street, London NW1 6XE.', { person: ['Abdul', 'Rahman'], address: ['42', 'Baker'], city: ['London'], postcode: ['NW1', '6XE'] }, ['Meet']],
  ['en', 'Email john dot smith at gmail dot com and check example dot com.', { email: ['john', 'smith', 'gmail'], url: ['example'] }, ['check']],
  ['en', 'The car is AB12 CDE and my passport is X1234567.', { plate: ['AB12', 'CDE'], passport: ['X1234567'] }, ['car', 'passport']],
  ['pt', 'A moto nova do meu irmão tem a placa QWE-7J35.', { plate: ['QWE-7J35'] }, ['moto', 'irmão']],
  ['en', 'Johnson & Partners sent the contract, also Müller GmbH.', { company: ['Johnson', 'Müller'] }, ['contract']],
  ['en', 'We use Teams and Slack, send the CV over Zoom later.', {}, ['Teams', 'Slack', 'CV', 'Zoom', 'later']],
  ['en', 'call bobby tomorrow about the plates', { nickname: ['bobby'] }, ['plates', 'tomorrow']],
  ['en', 'pick up kwame from leeds station', { person: ['kwame'], city: ['leeds'] }, ['station', 'pick']],
  ['en', 'Uncle Tunde lives at 7 Okoro Close in Lagos.', { person: ['Tunde'], address: ['7', 'Okoro'], city: ['Lagos'] }, ['Uncle', 'lives']],
  ['en', 'Send the deck to Nguyen Van Minh by Friday.', { person: ['Nguyen', 'Minh'] }, ['deck', 'Friday']],
  ['en', 'Dr Hiroshi Tanaka moved to Osaka.', { person: ['Hiroshi', 'Tanaka'], city: ['Osaka'] }, ['moved']],
  ['en', 'Text Siobhan that the keys are under the mat.', { person: ['Siobhan'] }, ['keys', 'mat']],
  ['en', 'The site is www.bakery-example.co.uk/menu, tell Lars.', { url: ['bakery-example'], person: ['Lars'] }, ['site']],
  ['en', 'Our IBAN is GB29 NWBK 6016 1331 9268 19, ask Fatima to check.', { iban: ['GB29', 'NWBK'], person: ['Fatima'] }, ['check']],
  ['en', 'Pay the plumber, Okafor and Sons, on Monday.', { company: ['Okafor'] }, ['plumber', 'Monday']],
  ['en', "I'll meet Big Mike and Jonny at the pub.", { nickname: ['Mike', 'Jonny'] }, ['pub', 'meet']],
  ['en', 'The parcel goes to 221B Baker St, apartment 4.', { address: ['221B', 'Baker'] }, ['parcel']],
  ['en', 'Ottawa office postcode is K1A 0B1, ask Mei Ling.', { postcode: ['K1A', '0B1'], person: ['Mei', 'Ling'] }, ['office']],
  ['en', 'remind me that ayesha khan wants the slides', { person: ['ayesha', 'khan'] }, ['slides', 'wants']],
  ['en', 'will rose mark the exams with bill', {}, ['exams']],
  ['en', 'I may bring a rose for Grandma Olga.', { person: ['Olga'] }, ['bring', 'rose', 'Grandma']],
  ['en', 'Ring Thabo Ndlovu in Johannesburg about the lease.', { person: ['Thabo', 'Ndlovu'], city: ['Johannesburg'] }, ['lease']],
  ['en', 'Book a table with Sofia Hernández in Guadalajara.', { person: ['Sofia', 'Hernández'], city: ['Guadalajara'] }, ['table']],
  ['en', 'My cousin Aarav lives at 14 MG Road, Bengaluru 560001.', { person: ['Aarav'], address: ['14'], city: ['Bengaluru'], postcode: ['560001'] }, ['cousin', 'lives']],
  ['en', 'Ask Björn Andersson from Göteborg about the boat.', { person: ['Björn', 'Andersson'], city: ['Göteborg'] }, ['boat']],
  ['en', 'Tell Kim Min-jun the visa came through.', { person: ['Kim', 'Min-jun'] }, ['visa']],
  ['en', 'ibrahim al-hashimi needs the receipts by noon', { person: ['ibrahim', 'al-hashimi'] }, ['receipts', 'needs']],
  ['en', 'The dentist is Smith Dental Clinic on Elm Road.', { company: ['Smith'], address: ['Elm'] }, ['dentist']],
  ['de', 'Ich muss Frau Schneider morgen anrufen, sie wohnt in der Hauptstraße 5 in München.', { person: ['Schneider'], address: ['Hauptstraße', '5'], city: ['München'] }, ['muss', 'morgen', 'anrufen', 'wohnt']],
  ['de', 'ruf mich an unter null eins sieben sechs drei zwei eins', { phone: ['null', 'eins', 'sieben', 'sechs', 'drei', 'zwei'] }, ['ruf', 'unter']],
  ['de', 'Der Bericht geht an Herrn Weber von Weber und Söhne.', { company: ['Weber'] }, ['Bericht', 'geht']],
  ['de', 'Onkel Jürgen kommt mit dem Auto B-MW 1234 aus Berlin.', { person: ['Jürgen'], plate: ['B-MW', '1234'], city: ['Berlin'] }, ['Onkel', 'kommt', 'Auto']],
  ['de', 'Die Rechnung für Müller GmbH ist fertig.', { company: ['Müller'] }, ['Rechnung', 'fertig']],
  ['de', 'Treffen mit Anja in Köln am Bahnhof.', { person: ['Anja'], city: ['Köln'] }, ['Treffen', 'Bahnhof']],
  // Said half in English: the phrase has no clear language, and a German verb is nobody's name.
  ['de', 'the kids müssen leave at eight, tell Jonas', { person: ['Jonas'] }, ['müssen', 'kids', 'leave']],
  ['de', 'hm the twins können bei Oma Hilde schlafen', { person: ['Hilde'] }, ['können', 'twins', 'schlafen']],
  ['fr', 'Je dois appeler Madame Dubois au zéro six douze trente-quatre cinquante-deux.', { person: ['Dubois'], phone: ['zéro', 'douze', 'trente-quatre', 'cinquante-deux'] }, ['appeler']],
  ['fr', "J'habite au 12 rue de la Paix à Lyon.", { address: ['12', 'Paix'], city: ['Lyon'] }, ['habite']],
  ['fr', 'Envoie le dossier à Pierre Lefèvre avant vendredi.', { person: ['Pierre', 'Lefèvre'] }, ['dossier', 'Envoie']],
  ['fr', 'tata Monique arrive de Marseille demain', { person: ['Monique'], city: ['Marseille'] }, ['tata', 'arrive', 'demain']],
  ['es', 'Tengo que llamar a la señora García en Sevilla, calle Mayor 5.', { person: ['García'], city: ['Sevilla'], address: ['Mayor', '5'] }, ['llamar']],
  ['es', 'mi tío Paco vive en Valencia para siempre', { nickname: ['Paco'], city: ['Valencia'] }, ['tío', 'vive', 'para', 'siempre']],
  ['es', 'La matrícula es 1234 BCD, dile a Lupe que la revise.', { plate: ['1234', 'BCD'], nickname: ['Lupe'] }, ['matrícula', 'revise']],
  ['es', 'El número de Javier es seis cero cero uno dos tres cuatro cinco seis.', { person: ['Javier'], phone: ['seis', 'cero', 'uno', 'dos', 'tres'] }, ['número']],
  ['it', 'Devo chiamare Giuseppe a Milano, via Roma 10.', { person: ['Giuseppe'], city: ['Milano'], address: ['Roma', '10'] }, ['chiamare']],
  ['it', 'La targa è AB 123 CD, chiedi a zia Francesca.', { plate: ['AB', '123', 'CD'], person: ['Francesca'] }, ['targa', 'zia']],
  ['it', 'Mandare il contratto a Rossi e Figli entro lunedì.', { company: ['Rossi'] }, ['contratto', 'lunedì']],
  ['pt', 'Preciso ligar para o João no Porto para confirmar.', { person: ['João'], city: ['Porto'] }, ['ligar', 'confirmar', 'para']],
  ['pt', 'A Dona Fernanda mora na rua Augusta, 25, em Lisboa.', { person: ['Fernanda'], address: ['Augusta', '25'], city: ['Lisboa'] }, ['mora']],
  ['pt', 'o código postal é 1000-001 e o telefone nove um dois três quatro cinco seis sete oito', { postcode: ['1000-001'], phone: ['nove', 'três', 'quatro', 'cinco'], person: ['dois'] }, ['código', 'telefone']],
  ['nl', 'Ik moet morgen Jan de Vries bellen over het huis.', { person: ['Jan', 'Vries'] }, ['bellen', 'huis', 'morgen']],
  ['nl', 'Het adres is Keizersgracht 123, 1015 CJ Amsterdam.', { address: ['Keizersgracht', '123'], postcode: ['1015', 'CJ'], city: ['Amsterdam'] }, ['adres']],
  ['nl', 'Het kenteken is 12-ABC-3, vraag het aan tante Femke.', { plate: ['12-ABC-3'], person: ['Femke'] }, ['kenteken', 'tante']],
  ['pl', 'Muszę zadzwonić do pani Kowalskiej z Krakowa, ul. Długa 5.', { person: ['Kowalskiej'], city: ['Krakowa'], address: ['Długa', '5'] }, ['zadzwonić']],
  ['pl', 'Wujek Zbigniew przyjeżdża w sobotę z Gdańska.', { person: ['Zbigniew'], city: ['Gdańska'] }, ['Wujek', 'przyjeżdża']],
  ['pl', 'Numer Kasi to sześć zero jeden dwa trzy cztery pięć sześć siedem.', { nickname: ['Kasi'], phone: ['sześć', 'jeden', 'dwa', 'trzy', 'cztery'] }, ['Numer']],
  ['sv', 'Jag måste ringa Erik Johansson imorgon, han bor på Storgatan 12 i Uppsala.', { person: ['Erik', 'Johansson'], address: ['Storgatan', '12'], city: ['Uppsala'] }, ['ringa', 'bor']],
  ['da', 'Jeg skal ringe til Søren på Vesterbrogade 8 i København.', { person: ['Søren'], address: ['Vesterbrogade', '8'], city: ['København'] }, ['ringe']],
  ['cs', 'Musím zítra zavolat panu Novákovi do Brna.', { person: ['Novákovi'], city: ['Brna'] }, ['zavolat', 'zítra']],
  ['ro', 'Trebuie să o sun pe Ioana Popescu din Cluj mâine.', { person: ['Ioana', 'Popescu'], city: ['Cluj'] }, ['Trebuie', 'mâine']],
  ['el', 'Πρέπει να πάρω τηλέφωνο τον Γιώργο Παπαδόπουλο στη Θεσσαλονίκη.', { person: ['Γιώργο', 'Παπαδόπουλο'], city: ['Θεσσαλονίκη'] }, ['τηλέφωνο']],
  ['ru', 'Мне нужно позвонить Ивану Петрову в Москве.', { person: ['Ивану', 'Петрову'], city: ['Москве'] }, ['позвонить']],
  ['uk', 'Мені треба зателефонувати Тарасу Шевченку у Львові.', { person: ['Тарасу', 'Шевченку'], city: ['Львові'] }, ['зателефонувати']],
  ['und', 'Huomenna soitan Mikalle Tampereella kello viisi.', { person: ['Mikalle'], city: ['Tampereella'] }, []],
  ['und', 'Holnap fel kell hívni Pétert Debrecenben.', { person: ['Pétert'], city: ['Debrecenben'] }, []],
  // Nicknames of two letters, a spoken address with a space in it, a day said as an ordinal,
  // a legal form's last dot, demonyms, and everyday words opening a phrase no guesser places.
  ['en', 'Little Jo borrowed the ladder from Big Al.', { nickname: ['Jo', 'Al'] }, ['borrowed', 'ladder']],
  ['pt', 'Amanhã janto com o Lu e a Bia no restaurante.', { nickname: ['Lu'] }, ['restaurante']],
  ['en', 'his email is wai kit dot chan at yahoo dot com', { email: ['wai', 'kit', 'chan'] }, ['email']],
  ['en', 'Oksana was born on the twenty second of August nineteen eighty four.', { person: ['Oksana'], date: ['twenty', 'second', 'eighty'] }, ['born']],
  ['en', 'Her birthday is March the fifth.', { date: ['fifth'] }, ['birthday']],
  ['cs', 'Smlouva od firmy Horák s.r.o. dorazila dnes.', { company: ['Horák'] }, ['dorazila']],
  ['en', 'We had Korean food and a Mexican dessert.', {}, ['Korean', 'Mexican', 'dessert']],
  ['ro', 'Factura este pe masă, lângă Strada Mihai Eminescu 3.', { address: ['Eminescu', '3'] }, ['Factura', 'masă']],
  ['pl', 'Jutro robimy ognisko na działce u Kamila.', { person: ['Kamila'] }, ['ognisko', 'działce']],
  // A lower-case name no dictionary knows, said to or of someone; a world's name after "ao".
  ['de', 'kannst du bitte roswitha vom zahnarzt abholen', { person: ['roswitha'] }, ['zahnarzt', 'abholen']],
  ['fr', "n'oublie pas de remercier gwenaëlle", { person: ['gwenaëlle'] }, ['remercier']],
  ['nl', 'de fiets van marijtje is gisteren bij het station gestolen', { person: ['marijtje'] }, ['fiets', 'gestolen', 'station']],
  ['pt', 'entrega a encomenda ao ambrósio amanhã', { person: ['ambrósio'] }, ['encomenda', 'amanhã']],
  // A trade before a surname: the firm or the tradesman is data, the trade stays.
  ['de', 'Die Rechnung der Glaserei Hinterhuber liegt im Flur.', { company: ['Hinterhuber'] }, ['Rechnung', 'Glaserei', 'Flur']],
  ['es', 'El cerrajero Olaizola cambió la cerradura.', { person: ['Olaizola'] }, ['cerrajero', 'cerradura']],
  // Plates with their letters said apart, a capital pair that spells a function word.
  ['pl', 'Tablica rejestracyjna to DO 58K21.', { plate: ['DO', '58K21'] }, ['rejestracyjna']],
  ['en', 'The van reg is B N 62 P T J.', { plate: ['B', 'N', '62', 'P', 'T', 'J'] }, ['van', 'reg']],
  // Romance names the dictionary knows as words, and a holiday after its word.
  ['pt', 'Vou ao cinema com a Celeste no domingo.', { person: ['Celeste'] }, ['cinema', 'domingo']],
  ['es', 'Espero que Consuelo venga en Semana Santa.', { person: ['Consuelo'] }, ['Semana', 'Santa']],
  // A one-word street after a verb of living; holidays and "home" stay words.
  ['nl', 'Mijn zus woont op de Kortjakje 12 in Assen.', { address: ['Kortjakje', '12'], city: ['Assen'] }, ['zus', 'woont']],
  ['en', "We're flying home for Easter and back for Thanksgiving.", {}, ['flying', 'home', 'Easter', 'Thanksgiving']],
  // Lower-case names no list knows, wherever they stand in German and Italian (whose lists hold
  // every verb's and adjective's form), and where names stand in Dutch, Spanish and French;
  // the verbs around them stay words.
  ['de', 'wir wollten noch irmtraud besuchen bevor sie umzieht', { person: ['irmtraud'] }, ['besuchen', 'bevor', 'umzieht']],
  ['de', 'hast du gesehen ob reinhild die blumen gegossen hat', { person: ['reinhild'] }, ['gesehen', 'blumen', 'gegossen']],
  ['de', 'ich habe es notburga versprochen', { person: ['notburga'] }, ['versprochen']],
  ['it', 'stamattina ho visto pieruccio al bar', { nickname: ['pieruccio'] }, ['stamattina', 'visto', 'bar']],
  ['it', 'siamo andati al cinema con gualtiero ieri', { person: ['gualtiero'] }, ['andati', 'cinema', 'ieri']],
  ['it', 'ho lasciato le chiavi in portineria', {}, ['lasciato', 'chiavi', 'portineria']],
  ['nl', 'op zondag wandelen we met rinske langs de dijk', { person: ['rinske'] }, ['wandelen', 'langs', 'dijk']],
  ['nl', 'ik rijd morgen naar de wijk bij het station', {}, ['rijd', 'wijk', 'station']],
  ['es', 'mañana comemos con evaristo en el centro', { person: ['evaristo'] }, ['comemos', 'centro']],
  ['es', 'cuando termines pasa por casa', {}, ['termines', 'pasa', 'casa']],
  ['fr', 'on mange chez mamie dimanche', {}, ['mange', 'mamie', 'dimanche']],
  ['pt', 'deixei a bolsa no carro do meu vizinho', {}, ['bolsa', 'carro', 'vizinho']],
  // A given name's pet form by its ending, and common pet names; Dutch compounds and diminutives
  // of words stay words.
  ['de', 'gestern habe ich mit gretel telefoniert', { nickname: ['gretel'] }, ['gestern', 'telefoniert']],
  ['it', 'ho visto giannino ieri al mercato', { nickname: ['giannino'] }, ['visto', 'ieri', 'mercato']],
  ['es', 'mañana viene juanito a casa', { nickname: ['juanito'] }, ['viene', 'casa']],
  ['nl', 'ik heb beloofd dat ik wouterke help met de tuin', { nickname: ['wouterke'] }, ['beloofd', 'help', 'tuin']],
  ['pt', 'ficou combinado que o nando traz o bolo', { nickname: ['nando'] }, ['combinado', 'traz', 'bolo']],
  ['nl', 'denk eraan de fietsenstalling op te ruimen', {}, ['fietsenstalling', 'ruimen']],
  ['nl', 'het huisje van de buren staat leeg', {}, ['huisje', 'buren', 'staat']],
  // A kinship word as the subject: the verb after it stays; a lower-case word after "do", "w" in a
  // text with capitals is a thing, not a town.
  ['de', 'Opa fährt morgen mit dem Zug nach Hause.', {}, ['Opa', 'fährt', 'Zug']],
  ['pl', 'Jutro idę do cioci, a wieczorem zostaję w domu.', {}, ['cioci', 'domu', 'wieczorem']],
  // A word joined to a function word or a pronoun ("m'a", "ligou-me") is no surname; a kinship
  // word before a name that is also a word ("zia assunta"); "-te" is no French ending.
  ['fr', "hier soir guillemette m'a appelé", { person: ['guillemette'] }, ['soir', 'appelé']],
  ['fr', "ce matin annabelle m'a écrit", { person: ['annabelle'] }, ['matin', 'écrit']],
  ['pt', 'ontem a leopoldina ligou-me', { person: ['leopoldina'] }, ['ontem', 'ligou-me']],
  ['pt', 'o meu cunhado gervásio vem jantar', { person: ['gervásio'] }, ['cunhado', 'vem', 'jantar']],
  ['it', 'Oggi pomeriggio vedo ernestina dal dentista.', { person: ['ernestina'] }, ['pomeriggio', 'vedo', 'dentista']],
  ['it', 'domani chiamo la zia assunta', { person: ['assunta'] }, ['chiamo', 'zia']],
  ['pl', 'Wczoraj widziałem Bogumiłę w sklepie.', { person: ['Bogumiłę'] }, ['widziałem', 'sklepie']],
  ['pt', 'diz ao sebastião que eu já paguei', { person: ['sebastião'] }, ['paguei']],
  ['pl', 'Jutro przyjdzie pan Zdzisław Mrozek naprawić piec.', { person: ['Zdzisław', 'Mrozek'] }, ['przyjdzie', 'naprawić', 'piec']],
  // A firm's word before a surname that is also a word; a capitalised article opening a surname.
  ['it', 'La fattura della ditta Carbone è arrivata.', { company: ['Carbone'] }, ['fattura', 'ditta']],
  ['it', 'Ho incontrato Rosaria Lo Bianco al mercato.', { person: ['Rosaria', 'Bianco'] }, ['incontrato', 'mercato']],
  // A brand or product is a thing, unless a title, a verb of address or a name beside it makes it someone.
  ['fr', 'On a vendu la vieille Twingo et acheté une Dacia Sandero.', {}, ['Twingo', 'Dacia', 'Sandero']],
  ['en', 'We are getting rid of the Peugeot and buying a Skoda Octavia.', {}, ['Peugeot', 'Skoda', 'Octavia']],
  ['it', 'Ho lasciato la Panda dal meccanico sotto casa.', {}, ['Panda', 'meccanico']],
  ['pl', 'Sprzedałam stary telefon na Vinted i kupiłam Huawei.', {}, ['Vinted', 'Huawei', 'telefon']],
  ['nl', 'we hebben een nieuwe samsung wasmachine en een garmin horloge', {}, ['samsung', 'garmin', 'wasmachine']],
  ['de', 'Frau Bosch hat wegen der Heizung angerufen.', { person: ['Bosch'] }, ['Frau', 'Heizung']],
  ['en', 'Ask Enzo Ferrari about the lease.', { person: ['Enzo', 'Ferrari'] }, ['lease']],
  // A title or kinship word stays outside the tag, and alone it is no one's name.
  ['it', 'Il dottor Abbruzzese ha spostato la visita.', { person: ['Abbruzzese'] }, ['dottor', 'visita']],
  ['pt', 'Diz à dona Filomena que a encomenda chegou.', { person: ['Filomena'] }, ['dona', 'encomenda']],
  ['es', 'Mañana viene la señora Etxeberria a por las llaves.', { person: ['Etxeberria'] }, ['señora', 'llaves']],
  ['de', 'Mein Kollege Bartosz Wnuk kommt morgen später.', { person: ['Bartosz', 'Wnuk'] }, ['Kollege', 'später']],
  ['en', 'i still owe grandad for the train tickets', {}, ['grandad', 'tickets']],
  ['el', 'Ο κύριος Παπαδόπουλος ήρθε σήμερα.', { person: ['Παπαδόπουλος'] }, ['κύριος']],
  ['uk', 'Пані Оксана дзвонила вчора.', { person: ['Оксана'] }, ['Пані']],
  ['fr', 'Il faut rappeler maître Lefranc-Dubois avant jeudi.', { person: ['Lefranc-Dubois'] }, ['maître', 'jeudi']],
  // Numbers said in words: Ukrainian's apostrophe in any of its forms, an age that is also a word, a Polish date in ordinals.
  ['uk', 'Телефон Богдана нуль шість сім п’ять дев’ять два вісім три п’ять.', { person: ['Богдана'], phone: ['шість', 'сім', 'п’ять', 'дев’ять', 'вісім'] }, ['Телефон']],
  ['it', 'la piccola di casa compie sei anni a giugno', { age: ['sei'] }, ['piccola', 'giugno']],
  ['pl', 'Szwagier Mieczysław urodził się trzynastego lipca tysiąc dziewięćset pięćdziesiątego drugiego.', { person: ['Mieczysław'], date: ['trzynastego', 'pięćdziesiątego', 'drugiego'] }, ['Szwagier', 'lipca']],
  // A name after a kinship word and "of", and a name that is also a word after a kinship word.
  ['pt', 'a filha da remedios entra na escola em setembro', { person: ['remedios'] }, ['filha', 'escola']],
  ['es', 'el hijo de la vecina se casa en mayo', {}, ['hijo', 'vecina', 'mayo']],
  ['es', 'tengo que llevar a la tía soledad al médico', { person: ['soledad'] }, ['tía', 'médico']],
  ['pl', 'syn jadwigi zdał maturę w zeszłym roku', { person: ['jadwigi'] }, ['syn', 'maturę']],
  // A possessive without an apostrophe: "Annas bil", "wegen renates brief".
  ['de', 'schreib beim vermieter wegen renates umzug nächste woche', { person: ['renates'] }, ['vermieter', 'umzug']],
  ['sv', 'Ingrids bil står på verkstaden.', { person: ['Ingrids'] }, ['bil', 'verkstaden']],
  // Everyday words in the forms the dictionaries leave to their rules: a Polish past tense and
  // locative with its "ó", a Dutch adjective's doubled consonant, a Romance feminine.
  ['pl', 'Wujek zrobił nowy płot przy ogrodzie w zeszłym tygodniu.', {}, ['Wujek', 'zrobił', 'ogrodzie']],
  ['pl', 'zostawiłam parasol w samochodzie u szwagra', {}, ['zostawiłam', 'samochodzie']],
  ['pl', 'operacja taty będzie w czerwcu w szpitalu', {}, ['czerwcu', 'szpitalu']],
  ['nl', 'de natte was hangt nog buiten', {}, ['natte', 'was']],
  ['es', 'me duele la muñeca desde el martes', {}, ['muñeca', 'martes']],
  ['pt', 'a vizinha deixou a chave com a pequena', {}, ['vizinha', 'pequena']],
  // A trade's word before a company's name is no part of it.
  ['pt', 'A Oficina Santos e Filhos Lda mandou o orçamento.', { company: ['Santos'] }, ['Oficina', 'orçamento']],
  ['pl', 'Piekarnia Zawadzki i Synowie otwiera się o szóstej.', { company: ['Zawadzki'] }, ['Piekarnia']],
  // A street word that is a verb of calling, without a house number; a verb of fetching and its
  // particle before a name; a name's first word opening the sentence; a number word among numbers.
  ['sv', 'Ring snickaren Bergqvist om altanen.', { person: ['Bergqvist'] }, ['snickaren', 'altanen']],
  ['en', "can you drop off wanjiku at the station after lunch", { person: ['wanjiku'] }, ['station', 'lunch']],
  ['en', 'Tavita Leaupepe is moving to our street in May.', { person: ['Tavita', 'Leaupepe'] }, ['moving', 'street']],
  ['da', 'mit nummer er to tre fire otte ni fem seks syv', { phone: ['tre', 'fire', 'otte', 'fem', 'seks', 'syv'] }, ['nummer']],
  // A feminine whose ending is also a pet name's: "costilla" is no Costa's pet form.
  ['es', 'me he roto una costilla jugando al fútbol con mi primo', {}, ['costilla', 'fútbol']],
  ['es', 'hay que cambiar la bombilla de la cocina', {}, ['bombilla', 'cocina']],
  // Nicknames in their cases: the Polish softened "ś" ("stasiowi"), a Russian "-я" name in the dative after a kinship word in its case.
  ['pl', 'obiecałem stasiowi że naprawię mu rower', { nickname: ['stasiowi'] }, ['naprawię', 'rower']],
  ['pl', 'gośka mówiła że przyjdzie później', { nickname: ['gośka'] }, ['mówiła', 'później']],
  ['ru', 'я сказал дяде коле что позвоню завтра', { nickname: ['коле'] }, ['дяде', 'завтра']],
];

// Templates per language: {p} a person, {c} a city, {n} a phone number said in that language.
const templates = {
  en: ['Call {p} when you land in {c}.', 'I promised {p} the slides before the trip to {c}.', 'remind me to text {p} about the flat in {c}', 'Tell {p} the meeting moved.'],
  de: ['Bitte ruf {p} an, wenn du in {c} bist.', 'Ich treffe {p} morgen in {c}.', 'Die Nummer von {p} ist {n}.'],
  fr: ['Appelle {p} quand tu arrives à {c}.', 'Je dois voir {p} à {c} la semaine prochaine.', 'Le numéro de {p} est {n}.'],
  es: ['Llama a {p} cuando llegues a {c}.', 'Tengo que ver a {p} en {c} el lunes.', 'El teléfono de {p} es {n}.'],
  it: ['Chiama {p} quando arrivi a {c}.', 'Devo vedere {p} a {c} lunedì.', 'Il numero di {p} è {n}.'],
  pt: ['Liga para {p} quando chegares a {c}.', 'Tenho de ver {p} em {c} na segunda.', 'O número de {p} é {n}.'],
  nl: ['Bel {p} als je in {c} bent.', 'Ik zie {p} maandag in {c}.', 'Het nummer van {p} is {n}.'],
  pl: ['Zadzwoń do {p}, kiedy będziesz w {c}.', 'Muszę spotkać {p} w {c} w poniedziałek.', 'Numer {p} to {n}.'],
  sv: ['Ring {p} när du kommer till {c}.', 'Numret till {p} är {n}.'],
  da: ['Ring til {p} når du er i {c}.', 'Nummeret til {p} er {n}.'],
  cs: ['Zavolej {p}, až budeš v {c}.'],
  ro: ['Sună-l pe {p} când ajungi la {c}.'],
  el: ['Πάρε τηλέφωνο τον {p} όταν φτάσεις στην {c}.'],
  ru: ['Позвони {p}, когда будешь в {c}.'],
  uk: ['Подзвони {p}, коли будеш у {c}.'],
};
const people = {
  en: ['Oluwaseun Adeyemi', 'Li Wei', 'Rajesh Iyer', 'Siddharth Menon', 'Camila Rojas', 'Yuki Sato', 'Amara Mensah', 'Grace O\'Connor', 'Hamza Qureshi', 'Ingrid Nilsson', 'Dmitri Volkov', 'Zanele Dube'],
  de: ['Klaus Becker', 'Frau Yilmaz', 'Herrn Kowalczyk', 'Leonie Hartmann', 'Ahmet Demir', 'Onkel Horst'],
  fr: ['Camille Laurent', 'Madame Nguyen', 'Karim Benali', 'Élodie Garnier', 'tonton Bernard', 'Aïssatou Diallo'],
  es: ['Alejandro Ruiz', 'la señora Pérez', 'Ximena Torres', 'don Joaquín', 'Guadalupe Ortega', 'Wilmer Quispe'],
  it: ['Matteo Colombo', 'la signora Bianchi', 'Chiara Esposito', 'zio Salvatore', 'Aurora Gallo'],
  pt: ['Gonçalo Ferreira', 'a Dona Graça', 'Thiago Oliveira', 'Inês Carvalho', 'tio Zé'],
  nl: ['Sanne Bakker', 'meneer De Groot', 'Thijs Visser', 'Fatima El Amrani', 'oom Henk'],
  pl: ['Małgorzata Wiśniewska', 'pana Nowaka', 'Kasi', 'Grzegorza Lewandowskiego'],
  sv: ['Astrid Lindqvist', 'Oskar Berg'],
  da: ['Mette Frederiksen', 'Rasmus Holm'],
  cs: ['Tomáši Dvořákovi', 'paní Svobodové'],
  ro: ['Andrei Ionescu', 'doamna Radu'],
  el: ['Νίκο Κωνσταντίνου', 'Δημήτρη Γεωργίου'],
  ru: ['Сергею Смирнову', 'Ольге Кузнецовой'],
  uk: ['Богдану Коваленку', 'Оксані Мельник'],
};
const cities = {
  en: ['Manchester', 'Nairobi', 'Chennai', 'Toronto', 'Medellín', 'Kyoto', 'Accra', 'Cork', 'Lahore', 'Bergen', 'Novosibirsk', 'Durban'],
  de: ['Hamburg', 'Leipzig', 'Graz', 'Basel', 'Dortmund', 'Wien'],
  fr: ['Toulouse', 'Bordeaux', 'Lille', 'Nantes', 'Genève', 'Dakar'],
  es: ['Bilbao', 'Málaga', 'Zaragoza', 'Cusco', 'Córdoba', 'Granada'],
  it: ['Napoli', 'Torino', 'Bologna', 'Palermo', 'Firenze'],
  pt: ['Coimbra', 'Braga', 'Recife', 'Faro', 'Lisboa'],
  nl: ['Utrecht', 'Rotterdam', 'Eindhoven', 'Groningen', 'Antwerpen'],
  pl: ['Poznaniu', 'Wrocławiu', 'Lublinie', 'Gdańsku'],
  sv: ['Malmö', 'Uppsala'],
  da: ['Aarhus', 'Odense'],
  cs: ['Brně', 'Ostravě'],
  ro: ['Iași', 'Timișoara'],
  el: ['Αθήνα', 'Πάτρα'],
  ru: ['Казани', 'Самаре'],
  uk: ['Києві', 'Одесі'],
};
const phones = {
  de: 'null eins fünf zwei drei vier sieben acht neun', fr: 'zéro six douze trente-quatre cinquante-six', es: 'seis uno dos tres cuatro cinco seis siete ocho',
  it: 'tre quattro sette uno due tre quattro cinque sei', pt: 'nove um dois três quatro cinco seis sete oito', nl: 'nul zes een twee drie vier vijf zes zeven',
  pl: 'sześć zero jeden dwa trzy cztery pięć sześć siedem', sv: 'noll sju tre två ett fyra fem sex sju', da: 'to tre fire fem seks syv otte ni',
};
const lower = (s) => s.toLowerCase();
const data = (s) => s.split(/\s+/).filter((w) => !/^(?:frau|herrn|madame|tonton|la|señora|don|signora|zio|a|dona|tio|meneer|oom|pana|paní|doamna)$/i.test(w));

const generated = [];
for (const [lang, list] of Object.entries(templates)) {
  let k = 0;
  for (const p of people[lang]) {
    for (const c of cities[lang]) {
      const t = list[k++ % list.length];
      if (t.includes('{n}') && !phones[lang]) continue;
      let said = t.replace('{p}', p).replace('{c}', c).replace('{n}', phones[lang] ?? '');
      const gone = { person: data(p), ...(t.includes('{c}') ? { city: [c] } : {}), ...(t.includes('{n}') ? { phone: phones[lang].split(' ').filter((w) => w.length > 3) } : {}) };
      const keep = t.replace(/\{[pcn]\}/g, ' ').split(/[\s,.]+/).filter((w) => w.length > 4 && !/^[A-ZÁÉ]/.test(w));
      // Every third phrase as a lower-case transcript without punctuation.
      const lowerCase = generated.length % 3 === 2;
      if (lowerCase) said = lower(said).replace(/[.,]/g, '');
      generated.push([lang, said, lowerCase ? Object.fromEntries(Object.entries(gone).map(([k, v]) => [k, v.map(lower)])) : gone, keep]);
      if (generated.filter((g) => g[0] === lang).length >= (lang === 'en' ? 40 : 14)) break;
    }
    if (generated.filter((g) => g[0] === lang).length >= (lang === 'en' ? 40 : 14)) break;
  }
}

export const CASES = [...hand, ...generated].map(([lang, said, data, keep]) => ({ lang, said, data, keep }));
