// A sixth set of phrases, written before the rules that came after the fifth set and scored on
// the cleaner as it was; held out until its leaks were tuned on, so it is tuning data now (the
// seventh set is held out). Weighted towards promises in their many forms
// ("I'll let you know", "leave that to me", "I'll bring it back", "I'm on it" and their
// equivalents), to-dos, every category the packer makes, fillers and lower-case transcripts,
// with names, nicknames, companies, towns, streets and postcodes none of the earlier sets or
// test tables uses.
// Each row: language, what was said, the packet's category (or 'filler'), whether it holds a
// promise, the data that must not stay outside a tag (by kind), and words the packet must keep.
const rows = [
  // English
  ['en', "Don't worry, I'll handle the booking with Lysander Achterberg tonight.", 'promise', true, { person: ['Lysander', 'Achterberg'] }, ['booking', 'tonight']],
  ['en', "i'll let you know by thursday whether the van is free", 'promise', true, {}, ['thursday', 'van']],
  ['en', "I'm on it, the spreadsheet will be with you before lunch.", 'promise', true, {}, ['spreadsheet', 'lunch']],
  ['en', "I'll be there at half six to help Odalys move the sofa.", 'promise', true, { person: ['Odalys'] }, ['sofa']],
  ['en', "I told Fenwick I'd cover his shift next Tuesday.", 'promise', true, { person: ['Fenwick'] }, ['shift', 'Tuesday']],
  ['en', "leave that to me, i'll phone the insurer in the morning", 'promise', true, {}, ['insurer', 'morning']],
  ['en', "Don't forget to cancel the Netflix trial before the ninth.", 'task', false, {}, ['cancel', 'Netflix', 'trial']],
  ['en', 'need to take the recycling to the tip on saturday', 'task', false, {}, ['recycling', 'tip', 'saturday']],
  ['en', 'Send the floor plan to aurelio.kastner@quillfield.io by Monday.', 'task', false, { email: ['aurelio.kastner', 'quillfield.io'] }, ['floor', 'plan', 'Monday']],
  ['en', 'The dentist moved my appointment to quarter to four on Wednesday.', 'fact', false, {}, ['dentist', 'appointment', 'Wednesday']],
  ['en', 'My godson Caedmon Ruthven-Pryce lives at 14 Larkspur Row, Keswick CA12 5HU.', 'fact', false, { person: ['Caedmon', 'Ruthven-Pryce'], address: ['14', 'Larkspur'], city: ['Keswick'], postcode: ['CA12', '5HU'] }, ['godson', 'lives']],
  ['en', 'the quote from Pemberton Scaffolding came in at two grand', 'fact', false, { company: ['Pemberton'] }, ['quote', 'grand']],
  ['en', 'Her passport number is 548213907 and she was born on 3 July 1979.', 'fact', false, { passport: ['548213907'], date: ['3', '1979'] }, ['passport', 'born']],
  ['en', "We've decided to go with the green kitchen for Ottilie's flat.", 'decision', false, { person: ['Ottilie'] }, ['green', 'kitchen', 'flat']],
  ['en', 'maybe we could ask mawusi to do the photos', 'idea', false, { person: ['mawusi'] }, ['photos']],
  ['en', 'Has Zebedee paid back the fifty quid yet?', 'question', false, { person: ['Zebedee'] }, ['paid', 'quid']],
  ['en', 'Right, lovely, ta.', 'filler', false, {}, []],
  ['en', 'oh okay sure', 'filler', false, {}, []],
  // German
  ['de', 'Ich gebe dir bis Donnerstag Bescheid wegen des Umzugs.', 'promise', true, {}, ['Donnerstag', 'Umzugs']],
  ['de', 'Keine Sorge, ich übernehme das und rufe Frau Quandtmeyer an.', 'promise', true, { person: ['Quandtmeyer'] }, ['Sorge']],
  ['de', 'auf mich kannst du dich verlassen ich hole hannelore vom bahnhof ab', 'promise', true, { person: ['hannelore'] }, ['bahnhof']],
  ['de', 'Ich komme morgen auf dich zurück, was die Heizung angeht.', 'promise', true, {}, ['morgen', 'Heizung']],
  ['de', 'Ich bringe dir die Bohrmaschine am Sonntag zurück.', 'promise', true, {}, ['Bohrmaschine', 'Sonntag']],
  ['de', 'Nicht vergessen, um halb acht ist Elternabend.', 'task', false, {}, ['Elternabend']],
  ['de', 'wir müssen noch die steuererklärung abschicken', 'task', false, {}, ['steuererklärung', 'abschicken']],
  ['de', 'Der Termin beim Notar ist am Mittwoch um zwanzig nach zehn.', 'fact', false, {}, ['Termin', 'Notar', 'Mittwoch']],
  ['de', 'Meine Nichte Adelheid Brunnhuber wohnt in der Mispelgasse 3a, 93047 Regensburg.', 'fact', false, { person: ['Adelheid', 'Brunnhuber'], address: ['Mispelgasse', '3a'], postcode: ['93047'], city: ['Regensburg'] }, ['Nichte', 'wohnt']],
  ['de', 'Die IBAN der Tischlerei Rautenberg ist DE44 5001 0517 5407 3249 31.', 'fact', false, { company: ['Rautenberg'], iban: ['DE44', '5001', '0517', '5407', '3249'] }, ['IBAN']],
  ['de', 'Wir haben uns entschieden, dass Wigbert den Garten übernimmt.', 'decision', false, { person: ['Wigbert'] }, ['Garten']],
  ['de', 'Wie wäre es, wenn wir mit Irmtraud nach Kulmbach fahren?', 'idea', false, { person: ['Irmtraud'], city: ['Kulmbach'] }, ['fahren']],
  ['de', 'Weißt du, ob Hartwig die Winterreifen schon geholt hat?', 'question', false, { person: ['Hartwig'] }, ['Winterreifen']],
  ['de', 'Jo, alles klar.', 'filler', false, {}, []],
  ['de', 'ähm ja gut', 'filler', false, {}, []],
  // French
  ['fr', "Je te tiens au courant pour le garage d'ici vendredi.", 'promise', true, {}, ['garage', 'vendredi']],
  ['fr', "t'inquiète je m'occupe de prévenir maryvonne", 'promise', true, { person: ['maryvonne'] }, ['prévenir']],
  ['fr', 'Je te redis ça demain pour la location.', 'promise', true, {}, ['demain', 'location']],
  ['fr', 'Promis, je passe chercher Enguerrand à la gare à dix-huit heures.', 'promise', true, { person: ['Enguerrand'] }, ['gare']],
  ['fr', 'Je rends la perceuse à Maxence samedi.', 'promise', true, { person: ['Maxence'] }, ['perceuse', 'samedi']],
  ['fr', 'Pense à acheter du pain en rentrant.', 'task', false, {}, ['pain']],
  ['fr', 'je dois renouveler la carte grise avant la fin du mois', 'task', false, {}, ['renouveler', 'carte', 'grise']],
  ['fr', 'Mon beau-frère Gonzague Delacroix-Vernet habite 8 impasse des Tilleuls, 21000 Dijon.', 'fact', false, { person: ['Gonzague', 'Delacroix-Vernet'], address: ['8', 'Tilleuls'], postcode: ['21000'], city: ['Dijon'] }, ['beau-frère', 'habite']],
  ['fr', "le numéro de séverine c'est le zéro six douze trente-quatre cinquante-six soixante-dix-huit", 'fact', false, { person: ['séverine'], phone: ['douze', 'trente-quatre', 'cinquante-six', 'soixante-dix-huit'] }, ['numéro']],
  ['fr', "On s'est mis d'accord : Honorine garde la voiture.", 'decision', false, { person: ['Honorine'] }, ['voiture']],
  ['fr', 'Et si on invitait Hippolyte à Honfleur cet été ?', 'idea', false, { person: ['Hippolyte'], city: ['Honfleur'] }, ['été']],
  ['fr', "Est-ce que Timothée a rendu les clés de l'appartement ?", 'question', false, { person: ['Timothée'] }, ['clés', 'appartement']],
  ['fr', "Bref, d'accord.", 'filler', false, {}, []],
  ['fr', 'ah bon ok', 'filler', false, {}, []],
  // Spanish
  ['es', 'Ya te aviso mañana con lo del seguro.', 'promise', true, {}, ['mañana', 'seguro']],
  ['es', 'Déjalo en mis manos, llamo yo a Evaristo esta tarde.', 'promise', true, { person: ['Evaristo'] }, ['tarde']],
  ['es', 'te prometo que el sábado arreglo la persiana', 'promise', true, {}, ['sábado', 'persiana']],
  ['es', 'Yo me ocupo de recoger a Casilda del colegio.', 'promise', true, { person: ['Casilda'] }, ['colegio']],
  ['es', 'Te devuelvo el taladro el domingo sin falta.', 'promise', true, {}, ['taladro', 'domingo']],
  ['es', 'Tengo que pedir cita para la ITV del coche.', 'task', false, {}, ['cita', 'ITV', 'coche']],
  ['es', 'no olvides pagar el recibo de la luz antes del lunes', 'task', false, {}, ['recibo', 'luz', 'lunes']],
  ['es', 'Mi suegra Purificación Villaseñor vive en la Avenida Hernán Cortés 112, 10001 Cáceres.', 'fact', false, { person: ['Purificación', 'Villaseñor'], address: ['Hernán', 'Cortés', '112'], postcode: ['10001'], city: ['Cáceres'] }, ['suegra', 'vive']],
  ['es', 'La matrícula de la furgoneta es 4821 JXB.', 'fact', false, { plate: ['4821', 'JXB'] }, ['furgoneta']],
  ['es', 'Al final decidimos que Nicanor se queda con el perro.', 'decision', false, { person: ['Nicanor'] }, ['perro']],
  ['es', '¿Qué te parece si vamos a Cuenca con Jacinta?', 'idea', false, { city: ['Cuenca'], person: ['Jacinta'] }, ['vamos']],
  ['es', '¿Sabes si Olegario ya mandó el correo a Talleres Urquijo?', 'question', false, { person: ['Olegario'], company: ['Urquijo'] }, ['mandó', 'correo']],
  ['es', 'Vale, genial.', 'filler', false, {}, []],
  ['es', 'eh bueno nada', 'filler', false, {}, []],
  // Italian
  ['it', 'Ti faccio un fischio domani per la cena.', 'promise', true, {}, ['domani', 'cena']],
  ['it', 'Lascia fare a me, chiamo io la signora Scarpellini.', 'promise', true, { person: ['Scarpellini'] }, ['chiamo']],
  ['it', 'ti giuro che domenica pulisco il garage', 'promise', true, {}, ['domenica', 'garage']],
  ['it', 'Ti richiamo stasera per il preventivo.', 'promise', true, {}, ['stasera', 'preventivo']],
  ['it', 'Porto io la torta alla festa di Liborio.', 'promise', true, { person: ['Liborio'] }, ['torta', 'festa']],
  ['it', "Devo rinnovare la carta d'identità entro marzo.", 'task', false, {}, ['rinnovare', 'marzo']],
  ['it', 'non scordarti di comprare il latte', 'task', false, {}, ['comprare', 'latte']],
  ['it', 'Mio cognato Ruggero Tagliavini abita in viale Ceccarini 18, 47838 Riccione.', 'fact', false, { person: ['Ruggero', 'Tagliavini'], address: ['Ceccarini', '18'], postcode: ['47838'], city: ['Riccione'] }, ['cognato', 'abita']],
  ['it', 'il numero di loredana è tre tre nove quattro due sette otto uno zero cinque', 'fact', false, { person: ['loredana'], phone: ['nove', 'quattro', 'due', 'sette', 'otto', 'uno', 'cinque'] }, ['numero']],
  ['it', "L'idraulico della ditta Pagnotta viene giovedì.", 'fact', false, { company: ['Pagnotta'] }, ['idraulico', 'giovedì']],
  ['it', 'Abbiamo deciso di vendere la moto a Fulvio.', 'decision', false, { person: ['Fulvio'] }, ['vendere', 'moto']],
  ['it', 'E se portassimo Filiberto a Gubbio a giugno?', 'idea', false, { person: ['Filiberto'], city: ['Gubbio'] }, ['giugno']],
  ['it', "Sai se Rosalba ha pagato l'affitto?", 'question', false, { person: ['Rosalba'] }, ['pagato', 'affitto']],
  ['it', 'Va bene, grazie mille.', 'filler', false, {}, []],
  ['it', 'mah sì vabbè', 'filler', false, {}, []],
  // Portuguese
  ['pt', 'Fica tranquilo, eu trato disso amanhã.', 'promise', true, {}, ['amanhã']],
  ['pt', 'Deixa comigo, eu falo com a Doroteia hoje à noite.', 'promise', true, { person: ['Doroteia'] }, ['noite']],
  ['pt', 'prometo que devolvo o livro ao anacleto na sexta', 'promise', true, { person: ['anacleto'] }, ['livro', 'sexta']],
  ['pt', 'Eu te aviso até quinta sobre a viagem.', 'promise', true, {}, ['quinta', 'viagem']],
  ['pt', 'Vou levar a Iracema ao aeroporto às seis.', 'promise', true, { person: ['Iracema'] }, ['aeroporto']],
  ['pt', 'Tenho de renovar o cartão de cidadão.', 'task', false, {}, ['renovar', 'cartão']],
  ['pt', 'lembra-te de regar as plantas amanhã', 'task', false, {}, ['regar', 'plantas']],
  ['pt', 'A minha tia Benedita Quaresma mora na Rua Egas Moniz 37, 4810-432 Guimarães.', 'fact', false, { person: ['Benedita', 'Quaresma'], address: ['Egas', 'Moniz', '37'], postcode: ['4810-432'], city: ['Guimarães'] }, ['tia', 'mora']],
  ['pt', 'O email do Lourenço é lourenco.valadares@correiomail.pt', 'fact', false, { person: ['Lourenço'], email: ['lourenco.valadares', 'correiomail.pt'] }, ['email']],
  ['pt', 'Decidimos vender o carro ao Rosendo.', 'decision', false, { person: ['Rosendo'] }, ['vender', 'carro']],
  ['pt', 'E se fôssemos a Évora com a Filomena?', 'idea', false, { city: ['Évora'], person: ['Filomena'] }, []],
  ['pt', 'O Gervásio já entregou a chave?', 'question', false, { person: ['Gervásio'] }, ['entregou', 'chave']],
  ['pt', 'Tá certo, fechado.', 'filler', false, {}, []],
  ['pt', 'hum pois', 'filler', false, {}, []],
  // Dutch
  ['nl', 'Ik laat het je vrijdag weten over de caravan.', 'promise', true, {}, ['vrijdag', 'caravan']],
  ['nl', 'Komt goed, ik bel Hendrika morgen even.', 'promise', true, { person: ['Hendrika'] }, ['morgen']],
  ['nl', 'ik beloof je dat ik de schuur opruim', 'promise', true, {}, ['schuur']],
  ['nl', 'Ik breng de boor zondag terug naar Evert.', 'promise', true, { person: ['Evert'] }, ['boor', 'zondag']],
  ['nl', 'Ik neem het op me om de taart te bestellen.', 'promise', true, {}, ['taart', 'bestellen']],
  ['nl', 'Ik moet de energierekening nog betalen.', 'task', false, {}, ['energierekening', 'betalen']],
  ['nl', 'denk eraan de vuilniszakken buiten te zetten', 'task', false, {}, ['vuilniszakken']],
  ['nl', 'Mijn zwager Reinout Oosterhuis woont op de Vlierstraat 27, 3818 HP Amersfoort.', 'fact', false, { person: ['Reinout', 'Oosterhuis'], address: ['Vlierstraat', '27'], postcode: ['3818', 'HP'], city: ['Amersfoort'] }, ['zwager', 'woont']],
  ['nl', 'het nummer van joukje is nul zes vier acht twee zeven een drie vijf negen', 'fact', false, { person: ['joukje'], phone: ['vier', 'acht', 'twee', 'zeven', 'drie', 'vijf', 'negen'] }, ['nummer']],
  ['nl', 'We hebben besloten om de auto aan Wietse te verkopen.', 'decision', false, { person: ['Wietse'] }, ['auto', 'verkopen']],
  ['nl', 'Zullen we met Hiske een weekend naar Harderwijk?', 'idea', false, { person: ['Hiske'], city: ['Harderwijk'] }, ['weekend']],
  ['nl', 'Heeft Gerbrand de rekening van Loodgietersbedrijf Dijkhuizen al gestuurd?', 'question', false, { person: ['Gerbrand'], company: ['Dijkhuizen'] }, ['rekening', 'gestuurd']],
  ['nl', 'Nou, prima hoor.', 'filler', false, {}, []],
  ['nl', 'eh ja oké', 'filler', false, {}, []],
  // Polish
  ['pl', 'Dam ci znać do czwartku w sprawie wyjazdu.', 'promise', true, {}, ['czwartku', 'wyjazdu']],
  ['pl', 'Spokojnie, zajmę się tym i zadzwonię do pani Grażyny.', 'promise', true, { person: ['Grażyny'] }, ['zadzwonię']],
  ['pl', 'obiecuję że w sobotę skoszę trawnik', 'promise', true, {}, ['sobotę', 'trawnik']],
  ['pl', 'Oddam Zbyszkowi wiertarkę w niedzielę.', 'promise', true, { nickname: ['Zbyszkowi'] }, ['wiertarkę', 'niedzielę']],
  ['pl', 'Przyjadę po ciebie o szóstej.', 'promise', true, {}, ['Przyjadę']],
  ['pl', 'Muszę jeszcze zapłacić za prąd.', 'task', false, {}, ['zapłacić', 'prąd']],
  ['pl', 'pamiętaj żeby kupić bilety na pociąg', 'task', false, {}, ['bilety', 'pociąg']],
  ['pl', 'Szwagier Leszek Dobrowolski mieszka przy ul. Kilińskiego 14, 90-012 Kalisz.', 'fact', false, { person: ['Leszek', 'Dobrowolski'], address: ['Kilińskiego', '14'], postcode: ['90-012'], city: ['Kalisz'] }, ['Szwagier', 'mieszka']],
  ['pl', 'Numer rejestracyjny to PO 4J881.', 'fact', false, { plate: ['PO', '4J881'] }, ['rejestracyjny']],
  ['pl', 'Postanowiliśmy, że Wiesław sprzeda działkę.', 'decision', false, { person: ['Wiesław'] }, ['sprzeda', 'działkę']],
  ['pl', 'A może zabierzemy Jolantę do Sandomierza?', 'idea', false, { person: ['Jolantę'], city: ['Sandomierza'] }, ['zabierzemy']],
  ['pl', 'Czy Bogumiła zapłaciła już czynsz?', 'question', false, { person: ['Bogumiła'] }, ['czynsz']],
  ['pl', 'No dobrze, jasne.', 'filler', false, {}, []],
  ['pl', 'no okej', 'filler', false, {}, []],
  // Swedish
  ['sv', 'Jag hör av mig i morgon om lägenheten.', 'promise', true, {}, ['lägenheten']],
  ['sv', 'Kusin Sigvard Sjöholm bor på Rönnvägen 8, 931 30 Skellefteå.', 'fact', false, { person: ['Sigvard', 'Sjöholm'], address: ['Rönnvägen', '8'], postcode: ['931', '30'], city: ['Skellefteå'] }, ['Kusin', 'bor']],
  ['sv', 'Glöm inte att betala elräkningen.', 'task', false, {}, ['betala', 'elräkningen']],
  // Danish
  ['da', 'Jeg vender tilbage til dig om huset i morgen.', 'promise', true, {}, ['huset']],
  ['da', 'Min nabo Ejnar Kjærsgaard bor i Silkeborg.', 'fact', false, { person: ['Ejnar', 'Kjærsgaard'], city: ['Silkeborg'] }, ['nabo', 'bor']],
  ['da', 'Okay, fint.', 'filler', false, {}, []],
  // Czech
  ['cs', 'Slibuji, že v pátek odvezu Vratislava na nádraží.', 'promise', true, { person: ['Vratislava'] }, ['nádraží']],
  ['cs', 'Strýc Radomír bydlí v Kroměříži.', 'fact', false, { person: ['Radomír'], city: ['Kroměříži'] }, ['bydlí']],
  // Romanian
  ['ro', 'Îți promit că sun la bancă mâine.', 'promise', true, {}, ['bancă']],
  ['ro', 'Vărul meu Tiberiu Ionescu-Pop locuiește în Mediaș.', 'fact', false, { person: ['Tiberiu', 'Ionescu-Pop'], city: ['Mediaș'] }, ['locuiește']],
  // Greek
  ['el', 'Θα σου πω αύριο για το σπίτι.', 'promise', true, {}, ['σπίτι']],
  // Russian
  ['ru', 'Я обязательно перезвоню Всеволоду вечером.', 'promise', true, { person: ['Всеволоду'] }, ['перезвоню']],
  // Ukrainian
  ['uk', 'Дядько Остап живе в Чернівцях.', 'fact', false, { person: ['Остап'], city: ['Чернівцях'] }, ['живе']],
];

// Every datum and every word to keep is said in its phrase, in the same spelling.
for (const [, said, , , data, keep] of rows) {
  for (const w of [...Object.values(data).flat(), ...keep]) if (!said.includes(w)) throw new Error(`sixth set: "${w}" is not in "${said}"`);
}

// For the personal-data figures (personal-data-check.js), fillers left out.
export const CASES = rows.filter((r) => r[2] !== 'filler').map(([lang, said, , , data, keep]) => ({ lang, said, data, keep }));
// For the packet figures (test/phrases/score.js); no "when" was written down for these.
export const PACKET_ROWS = rows.map(([lang, said, category, promise]) => [lang, said, category, promise, undefined]);
