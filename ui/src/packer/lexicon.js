// The words the tagger knows by heart: people's given names and surnames from many cultures,
// nicknames, titles and kinship words in the recogniser's languages, the words that say a place
// or a street, number words, and the product names that are nobody's data.
const set = (s) => new Set(s.trim().split(/\s+/).map((w) => w.toLowerCase()));

export const GIVEN = set(`
john james robert michael william david richard joseph thomas charles christopher daniel matthew
anthony donald steven paul andrew joshua kenneth kevin brian george edward ronald timothy jason
jeffrey ryan jacob gary nicholas eric jonathan stephen larry justin scott brandon benjamin samuel
frank gregory raymond alexander patrick jack dennis jerry tyler aaron henry douglas peter adam
nathan zachary walter kyle harold carl jeremy keith roger gerald ethan arthur terry christian sean
lawrence austin joe noah jesse albert bryan billy bruce willie jordan dylan alan ralph gabriel roy
juan wayne eugene logan randy louis russell vincent philip bobby johnny bradley oliver harry
charlie liam lucas mason elijah owen leo theo hugo oscar freddie alfie archie toby luke
mary patricia jennifer linda elizabeth barbara susan jessica sarah karen nancy lisa betty margaret
sandra ashley kimberly emily donna michelle dorothy carol amanda melissa deborah stephanie rebecca
sharon laura cynthia kathleen amy shirley angela helen anna brenda pamela nicole emma samantha
katherine christine debra rachel catherine carolyn janet ruth maria heather diane virginia julie
joyce victoria olivia kelly christina lauren joan evelyn judith megan cheryl andrea hannah martha
jacqueline frances gloria ann teresa kathryn sara janice jean alice madison doris abigail julia
judy sophia isabella charlotte amelia mia harper ella chloe lily zoe nora hazel aria layla ellie
claire sophie lucy molly jess jenny kate katie becky beth amber jade holly
mohammed muhammad ahmed ahmad ali omar hassan hussein ibrahim yusuf youssef khalid karim tariq
mustafa mahmoud abdullah hamza bilal samir nabil rashid faisal fatima aisha khadija zainab maryam
layla leila noor nour amira yasmin salma huda rania samira hana mariam
priya raj rahul amit anil sunil vijay ravi arjun rohan vikram sanjay suresh ramesh deepak ajay
aditya ananya anjali divya kavya lakshmi meera neha pooja riya sita sunita shreya aarav vivaan
ishaan krishna sai arun kiran nikhil pradeep rajesh manoj harpreet gurpreet manpreet simran
wei li ming hui jun hao yan xin lei jie yu fang jing ling mei xiao zhang wang chen liu yang huang
zhao wu zhou hiroshi takeshi kenji yuki haruto sota yuto aiko sakura yui hina emi akira satoshi
kenta naoko keiko min ji hyun seo jin soo young sung jae eun hye kim park lee choi
nguyen minh thanh linh anh tuan duc huong lan mai
kwame kofi kojo ama akosua yaw abena chinedu chioma ngozi emeka obinna adebayo ayodele oluwaseun
tunde funmi femi amara zuri jabari juma baraka imani wanjiru njeri otieno thabo sipho themba
lindiwe nomvula tendai tatenda chipo abebe tsegaye dawit almaz
jose carlos luis jorge miguel pedro pablo diego alejandro javier fernando ricardo eduardo rafael
sergio andres manuel francisco antonio raul oscar mateo santiago sebastian joaquin emilio
camila valentina sofia lucia carmen rosa ana isabel elena paula marta laura beatriz gabriela
daniela fernanda mariana ximena guadalupe lupita alejandra catalina pilar consuelo dolores
joao joão tiago gonçalo rodrigo duarte afonso bruno thiago caio felipe inês beatriz leonor
matilde luana larissa
hans klaus jürgen juergen dieter wolfgang helmut günter gunter horst uwe manfred bernd stefan
andreas markus thorsten jens sven lars nils jan jonas lukas finn felix maximilian moritz leon paul
tobias florian sebastian matthias christoph katrin sabine ursula monika petra birgit heike anja
claudia susanne andrea nicole julia lena leonie hannah mia johanna greta frieda lotte gisela
jean pierre michel philippe alain nicolas françois francois jacques bernard thierry laurent
olivier christophe sébastien sebastien julien mathieu antoine guillaume maxime baptiste
marie nathalie isabelle sylvie catherine françoise francoise monique chantal élodie elodie
camille chloé chloe manon léa lea inès amélie amelie aurélie aurelie céline celine
giuseppe giovanni marco luca alessandro andrea francesco matteo lorenzo stefano roberto
paolo davide simone riccardo fabio massimo salvatore vincenzo gianluca giulia francesca chiara
federica valentina alessia martina silvia elisa giorgia alessandra serena
jan piet pieter joost bram sander ruud henk kees wim daan sem thijs ruben lieke sanne femke anouk
eva fleur lotte marieke
piotr paweł pawel krzysztof tomasz andrzej marek michał michal grzegorz jakub łukasz lukasz
kamil mateusz wojciech rafał rafal maciej adam agnieszka katarzyna małgorzata malgorzata magdalena
joanna ewa zofia monika aleksandra natalia karolina beata dorota barbara krystyna wiesław
wiesław jadwiga bożena bozena zbigniew
erik anders lars johan karl per nils olof magnus björn bjorn gustav sven oskar axel emil astrid
ingrid karin kerstin sigrid ebba freja maja elsa saga linnea frida
søren soren mette lene jens rasmus mads niels kasper mikkel troels birgitte pernille signe
ida tove
jiří jiri petr josef pavel tomáš tomas jaroslav miroslav martin václav vaclav lucie tereza
kateřina katerina hana jana veronika markéta marketa
ion ioan andrei mihai alexandru gheorghe vasile constantin florin cristian adrian bogdan
mihaela ioana elena cristina andreea alina gabriela roxana
giorgos giorgio georgios yannis yiannis dimitris nikos kostas christos panagiotis vasilis
eleni katerina maria dimitra sofia georgia ioanna
ivan sergei sergey dmitri dmitry alexei alexey andrei mikhail nikolai vladimir boris igor oleg
yuri pavel anatoly natasha natalia olga tatiana svetlana irina elena ekaterina anastasia
yulia oksana taras bohdan mykola petro vasyl olena iryna halyna
mehmet mustafa ahmet emre burak can cem deniz elif zeynep ayşe ayse fatma
angustias socorro remedios amparo soledad rosario milagros esperanza consolación purificación
`);
// Written in the page's own scripts too: the commonest Greek and Cyrillic given names.
for (const w of `γιώργος γιωργος γιώργο γιωργο νίκος νίκο κώστας κώστα μαρία ελένη δημήτρης δημήτρη
γιάννης γιάννη σοφία κατερίνα παναγιώτης χρήστος ιβάν иван ивана ивану сергей сергея сергею
дмитрий дмитрия александр александра алексей андрей михаил николай владимир ольга ольге ольгу
наталья наташа татьяна светлана ирина елена екатерина анна марія марія марии мария тарас тарасу
тараса олена олени олену оксана оксані богдан богдану петро петру микола миколі ірина ірині
андрій андрію юлія юлії`.split(/\s+/)) GIVEN.add(w);

export const SURNAMES = set(`
smith johnson williams brown jones garcia miller davis rodriguez martinez hernandez lopez gonzalez
wilson anderson thomas taylor moore jackson martin lee perez thompson white harris sanchez clark
ramirez lewis robinson walker young allen king wright scott torres nguyen hill flores green adams
nelson baker hall rivera campbell mitchell carter roberts evans turner phillips parker collins
edwards stewart morris murphy cook rogers morgan peterson cooper reed bailey bell gomez kelly
howard ward cox diaz richardson wood watson brooks bennett gray james reyes cruz hughes price
myers long foster sanders ross morales powell sullivan russell ortiz jenkins gutierrez perry
butler barnes fisher henderson coleman simmons patterson jordan reynolds hamilton graham
wallace o'brien obrien o'connor oconnor mcdonald macdonald murray fraser
patel sharma singh kumar gupta shah mehta reddy iyer nair rao desai joshi chopra kapoor malhotra
verma agarwal banerjee chatterjee mukherjee das bose khan hussain
wang li zhang liu chen yang huang zhao wu zhou xu sun ma zhu hu guo lin he gao luo tanaka suzuki
sato takahashi watanabe ito yamamoto nakamura kobayashi kato yoshida yamada sasaki kim park choi
jung kang cho yoon jang lim tran pham hoang phan vu dang bui do ngo
okafor okonkwo adeyemi mensah owusu boateng asante diallo traore keita coulibaly kamara mwangi
otieno kariuki ndlovu dlamini nkosi mbeki achebe abiodun olawale
müller mueller schmidt schneider fischer weber meyer wagner becker schulz hoffmann schäfer
schaefer koch bauer richter klein wolf schröder schroeder neumann schwarz zimmermann braun
krüger krueger hofmann hartmann lange schmitt werner krause lehmann köhler koehler
dubois durand lefebvre moreau laurent simon michel lefèvre leroy roux david bertrand morel
fournier girard bonnet dupont lambert fontaine rousseau vincent muller faure andré mercier
blanc guerin boyer garnier chevalier
rossi russo ferrari esposito bianchi romano colombo ricci marino greco bruno gallo conti
costa giordano mancini rizzo lombardi moretti barbieri fontana santoro mariani
fernández fernandez gonzález rodríguez sánchez pérez martín gómez ruiz díaz hernández jiménez
moreno muñoz munoz álvarez alvarez romero navarro torres domínguez vázquez ramos castro
silva santos ferreira pereira oliveira costa rodrigues martins jesus sousa fernandes gonçalves
goncalves gomes lopes marques alves almeida ribeiro pinto carvalho teixeira moreira correia
jansen vries bakker janssen visser smit meijer mulder bos vos peters hendriks dekker brouwer dijkstra
nowak kowalski kowalska wiśniewski wisniewski wiśniewska wójcik wojcik kowalczyk kamiński
kaminski lewandowski lewandowska zieliński zielinski szymański szymanski woźniak wozniak
dąbrowski dabrowski kozłowski kozlowski jankowski mazur kwiatkowski krawczyk piotrowski
grabowski nowakowski pawłowski michalski kowalskiej nowakowa
andersson johansson karlsson nilsson eriksson larsson olsson persson svensson gustafsson
pettersson jonsson jensen nielsen hansen pedersen andersen christensen larsen sørensen sorensen
rasmussen jørgensen jorgensen petersen madsen kristensen olsen
novák novak svoboda novotný novotny dvořák dvorak černý cerny procházka prochazka kučera
kucera veselý vesely horák horak
popescu ionescu popa pop radu dumitru stan stoica gheorghe matei ciobanu constantin
papadopoulos papadopoulou georgiou dimitriou nikolaou konstantinou pappas
ivanov ivanova smirnov smirnova kuznetsov popov petrov petrova sokolov volkov fedorov morozov
shevchenko kovalenko bondarenko tkachenko kravchenko melnyk boyko koval
yilmaz yılmaz kaya demir şahin sahin çelik celik öztürk ozturk
`);
for (const w of `папаδόπουλος παπαδόπουλος παπαδοπούλου γεωργίου ιβανόφ иванов иванова петров петрова
смирнов смирнова кузнецов попов соколов шевченко шевченку коваленко бондаренко мельник`.split(/\s+/)) SURNAMES.add(w);

// Given names that are also everyday words: a name only when written with a capital or said
// right after a title, a kinship word or a verb of talking to someone.
export const AMBIGUOUS_NAMES = set(`
bill will mark rose may june april august grace hope faith joy sky summer autumn dawn eve ray
pat sue jack frank gene art bob rob don sam ken guy max chase hunter mason carter cooper baker
wood white green brown black young long king hill bell price cook ward gray reed rice rich
jean ana ali li lee kim jung min jun sun yang ma hu he lin do long hung park lim so an ha
mai lan bo jan ida eva per sem bram wim kees finn lena hana jana leo paul bruno petra
mercier blanc rossi russo conti costa gallo santos jesus pinto silva bos vos smit mulder
visser nowak pop stan radu matei dumitru ion can cem deniz elif
rosa dolores pilar consuelo ida sai ama amara caio pierre olivier chiara serena massimo fleur
anders axel saga signe florin roger christian carol ruth heather gloria mia ella aria claire fang
lei vu walker hall brooks cruz foster sanders butler fisher reyes flores rivera torres moreno
ramos ribeiro pereira correia carvalho oliveira schneider fischer koch bauer richter klein wolf
schwarz braun lange zimmermann roux morel bonnet fontaine chevalier bianchi romano colombo ricci
marino greco fontana romero bakker brouwer svoboda černý cerny veselý vesely popa ciobanu demir
çelik celik kaya
amber jade holly lily hazel ruby olive pearl iris violet daisy ivy
angustias socorro remedios amparo soledad rosario milagros esperanza consolación purificación
`);

export const NICKNAMES = set(`
bobby billy billie willy johnny jonny jimmy jim jimbo tommy tom mike mikey mick dave davey
steve stevie chris chrissy liz lizzie beth betsy kate katie kathy cathy jen jenny jess jessie
becky vicky nicky nick nico alex lexi sandy andy drew danny dan dani benny ben benji sammy
tony pete petey matt matty rick ricky dick charlie chuck hank harry ned teddy ted freddie fred
maggie meg peggy patty trish sally molly polly debbie deb barb babs sue suzy susie
manu pepe paco pancho nacho chema chus lupe lola toño tono chucho quique kike juanjo
beppe peppe gigi pino nino tonino titti
hansi uli jupp kalle sepp steffi susi bärbel
kuba kasia basia gosia zosia ania bartek wojtek jacek tomek józek staszek
sasha sasha dima misha kolya vanya volodya lena katya masha natasha tanya sveta seryozha
zé ze quim chico tonho toninho tó zeca xico nando nelo manel juca beto guto tuca lipe duda gabi rafa
nanda tião tonico quico quinzinho cacá dedé
pepa pepita concha conchita charo maite marisa lupita nacha tere rafa fito memo lalo beto tito
gigi gigio nene pippo totò checco cecco ciccio mimmo tonio lele vale ste fede ale
jupp hannes wasti resi vroni traudl gitti burgi
joop kees sjaak henk jantje pietje klaas mien truus
kuba kasia basia gosia zosia ania jadzia bartek wojtek jacek tomek józek staszek franek jaś kuba
manny rocco bubba junior buddy skip red lefty
krzyś krzysiek staś maciek zbyszek rysiek heniek władek mietek jurek felek kaśka baśka gośka zośka
aśka jaśka marysia małgosia madzia
валя галя таня саша маша даша паша коля толя вова дима лёша алёша серёжа наташа
оля юля катя настя ваня миша петя женя
`);

// Words before a name: titles, then kinship and address words in the recogniser's languages.
export const TITLES = set(`
mr mrs ms miss mx dr prof professor sir dame lord lady rev reverend father fr sister brother
captain capt officer sergeant sgt detective judge senator mayor coach
herr herrn frau fräulein doktor dr. madame mme monsieur m. mademoiselle mlle maître maitre
señor sr señora sra señorita srta don doña dona signor signore signora signorina dott dottore
dottoressa senhor senhora sr. sra. dom meneer mevrouw mevr mijnheer juffrouw pan pani panna panu
panią pana państwo herr fru fröken frk hr pan paní slečna pane paní domnul doamna domnișoara
domnisoara dl dna κύριος κυρία κύριε κ. господин госпожа пан пані панові
doctor docteur doctora doutor doutora dottor doktorze doktora profesor profesora professora
`);
export const KIN = set(`
uncle auntie aunt aunty cousin grandma grandpa granny nana nan gran grandad granddad grandmother
grandfather nephew niece brother-in-law sister-in-law mother-in-law father-in-law godmother
godfather stepmom stepdad bro sis
onkel tante oma opa cousine neffe nichte schwager schwägerin
oncle tata tatie cousin cousine mamie papi papy neveu nièce niece
cuñado cuñada suegro suegra tío tio tía tia abuela abuelo abuelita abuelito primo prima sobrino sobrina
cognato cognata suocero suocera zio zia nonna nonno cugino cugina nipote
cunhado cunhada sogro sogra avó avô avo primo prima sobrinho sobrinha
oom tante opa oma neef nicht zwager schoonzus schoonmoeder schoonvader
szwagier szwagra teściowa teść wujek wujka wujkiem ciocia cioci ciocią babcia babci dziadek dziadka kuzyn kuzynka
farbror morbror faster moster mormor morfar farmor farfar kusin
onkel tante mormor morfar farmor farfar fætter kusine
strýc strejda teta babička dědeček bratranec sestřenice
unchiul mătușa matusa bunica bunicul
θείος θεία γιαγιά παππούς ξάδερφος ξαδέρφη
дядя тётя тетя бабушка дедушка дядько тітка бабуся дідусь
дяде дяди дядю тёте тёти тётю тете тети бабушке бабушки дедушке дедушки тітці тітки дядькові бабусі дідусеві
colleague coworker kollege kollegin collègue collega colega kolega koleżanka kollega kolegyně
daughter wife husband sohn tochter fils fille hijo hija figlio figlia filho filha zoon dochter
córka córki córką syn syna synowa zięć żona mąż dotter datter dcera fiul fiica сын дочь син донька
`);
// Verbs and words after which a word is someone: "call Kwame", "ruf Anna an", "llama a Lupe".
export const TO_PERSON = set(`
tell told ask asked call called phone rang ring text texted email emailed mail meet met see saw
visit visited thank thanks remind invite pay paid send sent give gave with from and for cc dear
ping message pick drop help hug married marry dating date love loves
anrufen ruf rufe treffen triff fragen frag schreib schreibe mit und für von bei an sag sage
appeler appelle rappelle rencontrer voir demander écrire avec et pour chez de à
llamar llama llamo ver preguntar pregunta escribir con y para de a dile decirle
chiamare chiama vedere chiedere chiedi scrivere con e per di a da dire
ligar liga ver perguntar escrever com e para de ao à dizer
bellen bel zien vragen vraag schrijven met en voor van aan zeg
zadzwonić zadzwoń zadzwon spotkać zapytać zapytaj napisać napisz z i dla do od powiedz
ringa ring träffa fråga skriv med och för till från säg
ringe ring mød spørg skriv med og for til fra sig
zavolat zavolej potkat zeptat napsat s a pro od řekni
suna sună întâlni întreba scrie cu și pentru de la spune pe
`);
// Words after which a word is a place: "in Leeds", "nach Köln", "à Lyon".
export const TO_PLACE = set(`
in to from at near visit visiting moved move flying fly drive driving trip
nach in aus bei von zu um
à a au en de depuis vers près
a en de desde hacia cerca para
a in da di verso vicino
a em de para perto no na do da
naar in uit bij van te
w we do z ze koło pod nad
till i från vid
til i fra ved
do v ve z u
în la din spre lângă
σε στη στην στο στον από
в во из на под около
в у до з біля
`);
// Articles, possessives and demonstratives: before a brand that is also a name, they make it a
// thing ("a nossa Fiat", "mijn Philips", "la vieille Clio" has its adjective between).
export const DETERMINERS = set(`
the a an my our your his her their this that these those new old
der die das den dem des ein eine einen einem einer mein meine meinen meinem unser unsere neue neuen
le la les un une mon ma mes ton ta tes son sa ses notre votre leur ce cette nouvelle vieille vieux
el la los las un una mi mis tu su sus nuestro nuestra nueva nuevo este esta vieja viejo
il lo la i gli le un uno una mio mia tuo tua suo sua nostro nostra nuova nuovo questa questo vecchia
o a os as um uma meu minha teu tua seu sua nosso nossa nova novo velha velho esta este
de het een mijn jouw zijn haar ons onze nieuwe oude die dat deze
mój moja moje mojego twój twoja nasz nasza nowy nowa nowego nowej starego starej
en ett min mitt din ditt sin sitt vår vårt nya gamla
min mit din dit sin sit vores nye gamle
můj moje náš naše nový nová
`);
export const STREET_WORDS = set(`
street st road rd avenue ave lane ln boulevard blvd drive way court ct place pl square sq terrace
close crescent parkway highway hwy row mews alley grove gardens walk
straße strasse str str. weg gasse platz allee ring damm ufer chaussee
rue avenue boulevard bd place allée allee chemin impasse quai cours route
calle c/ avenida avda paseo plaza camino carrera ronda travesía travesia
via viale piazza corso vicolo largo strada
rua avenida praça praca travessa largo estrada alameda
straat laan weg plein gracht kade singel dreef
ul ul. ulica ulicy aleja al. al plac osiedle os.
gatan gata vägen väg gränd torget
gade vej allé torv stræde
ulice ulici třída trida náměstí namesti nám.
strada str. bulevardul bd. calea piața piata aleea
οδός οδος λεωφόρος λεωφορος πλατεία
улица ул ул. проспект пр. переулок площадь бульвар
вулиця вул вул. проспект провулок площа бульвар
`);
// Street names written as one word with these endings: "Hauptstraße", "Storgatan", "Vesterbrogade".
export const STREET_SUFFIX = /(?:straße|strasse|str\.|weg|gasse|platz|allee|ring|damm|ufer|laan|straat|gracht|plein|kade|gade|vej|gatan|vägen|gränd|torget|stræde|utca|katu|tie|iela|gatvė)$/iu;

// Trades and the shops they keep (and the words for a firm), which come before a firm's or a tradesman's surname
// ("Tischlerei Rautenberg", "le plombier Kerjean") and are no part of it. Words that are also
// common surnames ("baker", "bakker", "maler", "schilder") are left out.
export const TRADES = set(`
oficina officina
elektriker elektrikern elektrikeren rörmokare rörmokaren snickare snickaren målare målaren
tømrer tømreren blikkenslager blikkenslageren maler maleren murer mureren
plumber electrician carpenter joiner roofer builder locksmith glazier plasterer tiler mechanic
decorator gardener landscaper bakery butcher butchers florist pharmacy garage joinery plumbing
tischlerei schreinerei bäckerei metzgerei fleischerei gärtnerei glaserei druckerei klempner
installateur elektriker dachdecker fliesenleger schlosser tischler schreiner friseur autohaus
werkstatt apotheke malerbetrieb bauunternehmen sanitär
plombier électricien menuisier charpentier couvreur serrurier vitrier carreleur garagiste
boulangerie boucherie pâtisserie pharmacie quincaillerie menuiserie plomberie garage fleuriste
fontanero fontanería electricista carpintero carpintería cerrajero albañil pintor panadería
carnicería ferretería farmacia taller talleres cristalería
idraulico elettricista falegname falegnameria fabbro muratore imbianchino panificio panetteria
macelleria ferramenta farmacia officina carrozzeria vetreria
canalizador picheleiro eletricista electricista carpinteiro serralheiro pedreiro pintor
serralharia carpintaria padaria talho farmácia oficina drogaria
loodgieter elektricien timmerman dakdekker slotenmaker glazenmaker stukadoor tegelzetter
bakkerij slagerij timmerbedrijf apotheek garagebedrijf installatiebedrijf
hydraulik hydraulika elektryk elektryka stolarz stolarza stolarnia stolarni dekarz ślusarz
szklarz piekarnia piekarni apteka apteki warsztat warsztatu mechanik mechanika
firma ditta impresa azienda empresa société entreprise bedrijf firmy firmie firmą
`);

// Product and service names that are capitalised but nobody's data.
export const PRODUCTS = set(`
teams slack zoom whatsapp excel word powerpoint outlook gmail google docs sheets drive skype
signal telegram facebook instagram twitter linkedin youtube netflix spotify amazon apple iphone
ipad mac macbook android windows linux ubuntu chrome firefox safari github gitlab jira confluence
notion trello asana figma photoshop dropbox onedrive icloud uber lyft airbnb paypal venmo revolut
tiktok snapchat discord reddit wikipedia chatgpt openai python java javascript typescript rust
kotlin swift docker kubernetes aws azure salesforce sap oracle tesla ikea lidl aldi tesco
starbucks mcdonald's mcdonalds deliveroo ebay etsy shopify wordpress miro loom calendly webex
meet keynote pages numbers office teams' cv pdf api sql html css ui ux ceo cfo cto hr it qa
`);

// Words in capitals that are no one's name in any of the languages (greetings, days, months).
export const NOT_NAMES = set(`
i i'm i'll i'd i've ok okay tv pm am god mom dad mum mama papa mummy daddy internet
english german french spanish italian portuguese dutch polish swedish danish czech greek russian
ukrainian romanian european american british
monday tuesday wednesday thursday friday saturday sunday january february march april may june
july august september october november december today tomorrow tonight yesterday
montag dienstag mittwoch donnerstag freitag samstag sonntag januar februar märz mai juni juli
oktober dezember heute morgen
lundi mardi mercredi jeudi vendredi samedi dimanche janvier février mars avril juin juillet août
aujourd'hui demain
lunes martes miércoles jueves viernes sábado domingo enero febrero marzo abril mayo junio julio
agosto septiembre octubre noviembre diciembre hoy mañana
lunedì martedì mercoledì giovedì venerdì sabato domenica gennaio febbraio aprile maggio giugno
luglio settembre ottobre novembre dicembre oggi domani
segunda terça quarta quinta sexta sábado janeiro fevereiro março abril maio junho julho agosto
setembro outubro novembro dezembro hoje amanhã
maandag dinsdag woensdag donderdag vrijdag zaterdag zondag vandaag morgen
poniedziałek wtorek środa czwartek piątek sobota niedziela dzisiaj jutro
måndag tisdag onsdag torsdag fredag lördag söndag mandag tirsdag lørdag søndag
christmas easter weihnachten ostern noël navidad natale pâques
pentecost whitsun thanksgiving halloween hanukkah pfingsten toussaint pentecôte semana nochebuena
nochevieja pasqua ferragosto epifania befana páscoa natal carnaval pasen pinksteren kerstmis kerst
sinterklaas wielkanoc boże wigilia påsk påske midsommar
δευτέρα τρίτη τετάρτη πέμπτη παρασκευή σάββατο κυριακή σήμερα αύριο χθες
понедельник вторник среда среду четверг пятница пятницу пятницы суббота субботу воскресенье сегодня завтра вчера
понеділок понеділка вівторок середа середу четвер пʼятниця п'ятниця пʼятницю п'ятницю субота суботу неділя неділю сьогодні завтра
pondělí úterý středa čtvrtek pátek pátku sobota neděle dnes zítra
luni marți miercuri joi vineri sâmbătă sâmbăta duminică duminica azi mâine
styczniu lutym marcu kwietniu maju czerwcu lipcu sierpniu wrześniu październiku listopadzie grudniu
`);

// Number words per language, as the pieces longer numbers are made of ("sieben|und|zwanzig").
export const NUMBER_PIECES = {
  en: 'zero oh one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty thirty forty fifty sixty seventy eighty ninety hundred thousand million double triple',
  de: 'null eins ein zwei zwo drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn neunzehn zwanzig dreißig dreissig vierzig fünfzig sechzig siebzig achtzig neunzig hundert tausend und',
  fr: 'zéro un une deux trois quatre cinq six sept huit neuf dix onze douze treize quatorze quinze seize vingt vingts trente quarante cinquante soixante cent cents mille et',
  es: 'cero uno una dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciséis dieciseis diecisiete dieciocho diecinueve veinte veinti veintiuno veintidós veintitrés treinta cuarenta cincuenta sesenta setenta ochenta noventa cien ciento doscientos doscientas trescientos trescientas cuatrocientos cuatrocientas quinientos quinientas seiscientos seiscientas setecientos setecientas ochocientos ochocientas novecientos novecientas mil y',
  it: 'zero uno una due tre quattro cinque sei sette otto nove dieci undici dodici tredici quattordici quindici sedici diciassette diciotto diciannove venti vent trenta trent quaranta quarant cinquanta cinquant sessanta sessant settanta settant ottanta ottant novanta novant cento mille',
  pt: 'zero um uma dois duas três tres quatro cinco seis meia sete oito nove dez onze doze treze catorze quatorze quinze dezasseis dezesseis dezassete dezessete dezoito dezanove dezenove vinte trinta quarenta cinquenta sessenta setenta oitenta noventa cem cento duzentos duzentas trezentos trezentas quatrocentos quatrocentas quinhentos quinhentas seiscentos seiscentas setecentos setecentas oitocentos oitocentas novecentos novecentas mil e',
  nl: 'nul een één twee drie vier vijf zes zeven acht negen tien elf twaalf dertien veertien vijftien zestien zeventien achttien negentien twintig dertig veertig vijftig zestig zeventig tachtig negentig honderd duizend en',
  pl: 'zero jeden jedna dwa dwie trzy cztery pięć piec sześć szesc siedem osiem dziewięć dziewiec dziesięć jedenaście dwanaście trzynaście czternaście piętnaście szesnaście siedemnaście osiemnaście dziewiętnaście dwadzieścia trzydzieści czterdzieści pięćdziesiąt sześćdziesiąt siedemdziesiąt osiemdziesiąt dziewięćdziesiąt sto dwieście trzysta czterysta pięćset sześćset siedemset osiemset dziewięćset tysiąc tysiące tysięcy pierwszego drugiego trzeciego czwartego piątego szóstego siódmego ósmego dziewiątego dziesiątego jedenastego dwunastego trzynastego czternastego piętnastego szesnastego siedemnastego osiemnastego dziewiętnastego dwudziestego trzydziestego czterdziestego pięćdziesiątego sześćdziesiątego siedemdziesiątego osiemdziesiątego dziewięćdziesiątego setnego dwutysięcznego',
  sv: 'noll en ett två tre fyra fem sex sju åtta nio tio elva tolv tretton fjorton femton sexton sjutton arton nitton tjugo trettio fyrtio femtio sextio sjuttio åttio nittio hundra tusen',
  da: 'nul en et to tre fire fem seks syv otte ni ti elleve tolv tretten fjorten femten seksten sytten atten nitten tyve tredive fyrre halvtreds tres halvfjerds firs halvfems hundrede tusind og',
  cs: 'nula jedna jeden dva dvě tři čtyři pět šest sedm osm devět deset jedenáct dvanáct dvacet třicet čtyřicet padesát šedesát sedmdesát osmdesát devadesát sto tisíc',
  ro: 'zero unu una doi două trei patru cinci șase sase șapte sapte opt nouă noua zece unsprezece doisprezece douăzeci treizeci patruzeci cincizeci șaizeci șaptezeci optzeci nouăzeci sută mie și',
  el: 'μηδέν ένα δύο τρία τέσσερα πέντε έξι επτά εφτά οκτώ οχτώ εννέα εννιά δέκα έντεκα δώδεκα είκοσι τριάντα σαράντα πενήντα εξήντα εβδομήντα ογδόντα ενενήντα εκατό χίλια',
  ru: 'ноль один одна два две три четыре пять шесть семь восемь девять десять одиннадцать двенадцать двадцать тридцать сорок пятьдесят шестьдесят семьдесят восемьдесят девяносто сто тысяча',
  uk: 'нуль один одна два дві три чотири пʼять п\'ять шість сім вісім девʼять дев\'ять десять одинадцять дванадцять двадцять тридцять сорок пʼятдесят шістдесят сімдесят вісімдесят дев\'яносто сто тисяча',
};
// Number words that are also everyday words ("un" is "a"): numbers only beside other number words.
export const NUMBER_ALSO_WORD = set('pierwszego drugiego trzeciego czwartego piec oh one und et y e en een ett et og și una uno um uma un une ein jeden jedna jedna ένα один одна o a mil sei sex tre ni to due dos nove sept elf sto cent');

// Cities as their own languages say them, where the world list has only the English name.
export const PLACES_LOCAL = set(`
münchen milano roma firenze venezia napoli torino genova lisboa warszawa warszawie krakowa krakowie
praha praze wien zürich genf genève bruxelles brussel antwerpen göteborg københavn moskva
bucurești bucuresti gdańsk wrocław poznań łódź sevilla zaragoza coruña mailand rom lissabon
warschau prag moskau kopenhagen brüssel londres londra londen varsovie varsovia cracovie
αθήνα αθηνα θεσσαλονίκη θεσσαλονικη πάτρα москва москве москву петербург петербурге киев киеве
київ києві львів львові одеса одесі харків харкові
`);
