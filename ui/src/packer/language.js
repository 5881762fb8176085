// Which language a short transcript is in, from its script, its letters with diacritics and a few
// of each language's commonest words. Transcripts come lower-case and without punctuation, so no
// casing or punctuation is relied on. Answers 'und' when the evidence is thin or split.

// The commonest short words of each language: articles, pronouns, prepositions, auxiliaries.
const WORDS = {
  en: 'the a an and or but to of in on at for with from is are was were be have has had i you he she we they it this that my your our his her their me him us them not do does did will would can could should must need have to call tell meet remind send get need please tomorrow today about just dot email phone number address said says asked meeting report thanks okay',
  de: 'der die das den dem des ein eine einen einem einer und oder aber zu im in am an auf für mit von vom beim wegen ist sind war waren bin bist hat habe haben hatte ich du er sie wir ihr es nicht kein keine muss müssen soll sollte kann können wird werden noch auch schon morgen heute bitte mich mir dich dir uns mein meine dein deine sein seine bei nach aus wie was wer wo dass sich anrufen unter über vor hinter neben kommt geht liegt steht gibt macht wurde',
  fr: 'moi toi lui y le la les un une des du de et ou mais à au aux en dans sur pour avec par est sont était suis es ai as a avons ont je tu il elle nous vous ils elles ce cette ces mon ma mes ton ta son sa ses notre votre leur ne pas plus que qui dois doit faut demain aujourd hui appeler chez très bien',
  es: 'el la los las un una unos unas y o pero a al del de en con por para es son era soy eres está están estoy he ha han hay yo tú él ella nosotros vosotros ellos ellas mi mis tu tus su sus nuestro que qué no sí muy tengo tiene tengo llamar mañana hoy también lo le les me te se',
  it: 'dal dalla dai dagli dalle nel nella nei negli nelle sul sulla col ieri stasera stamattina siamo il lo la i gli le un uno una e o ma a al allo alla ai agli alle del dello della dei degli delle di da in con su per è sono era sono ho hai ha abbiamo hanno io tu lui lei noi voi loro mio mia miei tuo tua suo sua nostro che non sì molto devo deve domani oggi chiamare anche mi ti ci si',
  pt: 'será fica foi vai isso esse essa aqui ainda depois agora o a os as um uma uns umas e ou mas ao aos do da dos das de em no na nos nas com por para pelo pela é são era sou está estão estou tenho tem eu tu ele ela nós vós eles elas meu minha meus teu tua seu sua nosso que não sim muito preciso amanhã hoje ligar também me te se lhe você',
  nl: 'de het een en of maar te van in op aan voor met uit bij naar is zijn was waren ben bent heb hebt heeft hebben ik jij je hij zij ze wij we jullie het dit dat mijn jouw zijn haar ons onze niet geen moet moeten kan kunnen zal zullen morgen vandaag bellen ook nog wel er om',
  pl: 'i w we z ze na do od po za o u a ale lub czy jest są był była było jestem jesteś mam masz ma mamy mają ja ty on ona ono my wy oni one mój moja moje twój twoja jego jej nasz nie tak to ten ta te że się muszę musi trzeba jutro dzisiaj dziś zadzwonić też jak co',
  sv: 'en ett den det de och eller men att till av i på för med från om är var är varit har hade jag du han hon vi ni de dem mig dig oss min mitt mina din ditt sin sitt vår hennes deras inte ja nej måste ska skall kan kommer imorgon idag ringa också så som här där',
  da: 'en et den det de og eller men at til af i på for med fra om er var været har havde jeg du han hun vi i de dem mig dig os min mit mine din dit sin sit vores hans hendes deres ikke ja nej skal kan vil må i morgen i dag ringe også så som her der',
  cs: 'a i v ve z ze na do od po za o u ale nebo je jsou byl byla bylo jsem jsi má mám máme mají já ty on ona ono my vy oni můj moje tvůj tvoje jeho její náš ne ano to ten ta že se musím musí zítra dnes zavolat taky také jak co',
  sk: 'a i v vo z zo na do od po za o u ale alebo je sú bol bola bolo som si má mám máme majú ja ty on ona ono my vy oni môj moja tvoj tvoja jeho jej náš nie áno to ten tá že sa musím musí zajtra dnes zavolať tiež ako čo',
  sl: 'in v na z s do od po za o pri ali je so bil bila bilo sem si ima imam imamo imajo jaz ti on ona mi vi oni moj moja tvoj njegov njen naš ne da to ta ki se moram mora jutri danes poklicati tudi kot kaj',
  hr: 'i u na s sa do od po za o pri ili ali je su bio bila bilo sam si ima imam imamo imaju ja ti on ona mi vi oni moj moja tvoj njegov njezin naš ne da to taj ta koji se moram mora sutra danas nazvati također kao što',
  ro: 'și sau dar la de din în pe cu pentru prin este sunt era am ai are avem au eu tu el ea noi voi ei ele meu mea mei tău ta său sa nostru că nu da foarte trebuie mâine azi astăzi suna sună pe un o unei unui care ce',
  hu: 'a az egy és vagy de hogy nem igen van vannak volt vagyok vagy én te ő mi ti ők az ez azt ezt meg is még kell holnap ma hívni hívd fel le ki be már csak nagyon',
  fi: 'ja tai mutta että ei on ovat oli olen olet minä sinä hän me te he se tämä tuo minun sinun hänen meidän kanssa mukaan pitää täytyy huomenna tänään soittaa myös kun jos niin',
  et: 'ja või aga et ei on olid oli olen oled mina sina tema meie teie nemad see too minu sinu tema meie koos peab pean homme täna helistada ka kui siis nii',
  lv: 'un vai bet ka ne ir bija esmu esi es tu viņš viņa mēs jūs viņi tas šis mans mana tavs tava viņa mūsu ar uz no par pie jā jā rīt šodien piezvanīt arī kā kas',
  lt: 'ir ar bet kad ne yra buvo esu esi aš tu jis ji mes jūs jie tas šis mano tavo jo jos mūsų su į iš apie prie taip rytoj šiandien paskambinti taip pat kaip kas',
  mt: 'il l u jew imma li ta fil fuq għal ma minn hu hi huma kien kienet jien int aħna intom dan din dik dak tiegħi tiegħek mhux iva le għandi għandu għada illum ċempel ukoll kif x',
  el: 'ο η το οι τα του της των τον την ένας μια ένα και ή αλλά σε στο στη στην στον στα με για από είναι ήταν είμαι είσαι έχω έχει έχουμε εγώ εσύ αυτός αυτή εμείς εσείς αυτοί μου σου μας σας δεν ναι να θα πρέπει αύριο σήμερα πάρε τηλέφωνο επίσης πως τι',
  ru: 'и в во на с со к по за о об у из от до не да нет это этот эта что как так он она оно они мы вы я ты мой моя моё мои твой его её наш есть был была было были нужно надо должен завтра сегодня позвонить тоже также ещё уже мне меня тебе',
  uk: 'і й в у на з зі до по за о про від не так ні це цей ця що як коли він вона воно вони ми ви я ти мій моя моє мої твій його її наш є був була було були треба потрібно мушу завтра сьогодні зателефонувати подзвонити також теж ще вже мені мене тобі',
  bg: 'и в във на с със към по за от до не да не това този тази че как така той тя то те ние вие аз ти мой моя мое мои твой негов неин наш е са беше бяха трябва утре днес обади се също още вече ми ме ти',
};

// Common words beyond the function words, for telling close languages apart ("van" is Dutch and
// Hungarian, "con la" Spanish and Italian): everyday verbs, adverbs and nouns. Evidence only;
// unlike the lists above they say nothing about names.
const HINTS = {
  de: 'gestern jetzt hier dort ruf termin immer gern gerne vielleicht leider bald später wieder zusammen wohnt wohnen gehen geht ging fahren fährt kommen komme sagen sagte gesagt machen gemacht sehen gesehen treffen getroffen holen abholen danke genau',
  fr: 'soir matin midi hier demain maintenant ici toujours souvent peut-être bientôt ensemble habite venir vient viens aller va vais dire dit faire fait voir vu merci rien tout aussi encore déjà quand où comment pourquoi parce chose',
  es: 'ayer ahora aquí allí siempre nunca luego después pronto juntos vive vivo ir voy vamos va dile dime dijo dije decir hacer hace hecho ver visto quedé quedamos quedar hablar hablé hablado gracias vale algo nada todo cuando donde porque pase',
  it: 'pomeriggio mattina vedo vediamo sentito ieri adesso ora qui sempre mai poi dopo presto insieme abita andare vado andiamo va dire detto dici fare fatto vedere visto grazie niente tutto quando dove perché già ancora sera stasera',
  pt: 'ontem agora aqui ali sempre nunca logo depois cedo juntos mora ir vou vamos vai dizer disse falei falar falou fazer feito faz traz trazer ficou combinado ver visto encontrei obrigado obrigada nada tudo quando onde porque então já só sobre',
  nl: 'gisteren morgen nu hier daar altijd nooit vaak straks later samen woont wonen gaan ga gaat komen komt zeggen zei gezegd doen gedaan zien gezien bedankt niks niets iets alles wanneer waar waarom binnen buiten rekening even graag',
  pl: 'wczoraj teraz tutaj tam zawsze nigdy potem później razem mieszka iść idę jedziemy jadę powiedzieć powiedział zrobić zrobił widzieć widziałem dziękuję nic wszystko kiedy gdzie dlaczego bo już jeszcze',
};
const HINT_SETS = Object.fromEntries(Object.entries(HINTS).map(([lang, list]) => [lang, new Set(list.split(/\s+/))]));

// Letters that only a few of the languages use; each points to those languages.
const LETTERS = [
  [/ß/, ['de']], [/[äöü]/, ['de', 'sv', 'fi', 'et', 'hu', 'sk']], [/[æø]/, ['da']], [/å/, ['sv', 'da']],
  [/[łąęśźń]/, ['pl']], [/ż/, ['pl', 'mt']], [/ć/, ['pl', 'hr']], [/[řůě]/, ['cs']], [/[ľĺŕ]/, ['sk']], [/ô/, ['sk', 'fr', 'pt']],
  [/[șşțţ]/, ['ro']], [/ă/, ['ro']], [/î/, ['ro', 'fr']], [/â/, ['ro', 'fr', 'pt']], [/ñ/, ['es']], [/ç/, ['fr', 'pt']], [/[ãõ]/, ['pt', 'et']],
  [/[èëœùûÿ]/, ['fr']], [/ê/, ['fr', 'pt']], [/[ìò]/, ['it']], [/[őű]/, ['hu']], [/[āēīūļķņģ]/, ['lv']], [/[ėųį]/, ['lt']],
  [/[ħġċ]/, ['mt']], [/đ/, ['hr']], [/[čšž]/, ['cs', 'sk', 'sl', 'hr', 'lt', 'lv']], [/[áéíóú]/, ['es', 'pt', 'cs', 'sk', 'hu', 'it', 'fr']],
];

// Spellings and endings only one of the close languages has: "vizinho", "ceniamo", "ragazzo",
// "informação", "gisteren".
const SPELLINGS = [
  [/nh/, ['pt']], [/lh/, ['pt']], [/(?:ção|ções|ão|ões)\b/, ['pt']], [/\p{L}{3}ou$/u, ['pt']], [/\p{L}{2}iamo\b/u, ['it']], [/(?:zz|cch|gli)/, ['it']],
  [/(?:zione|zioni)\b/, ['it']], [/^(?:j|m|t|s|n|c|qu|jusqu|lorsqu)'/, ['fr']], [/^(?:l|d)'/, ['fr', 'it']], [/^(?:dell|all|nell|dall|sull)'/, ['it']], [/(?:ción|ciones)\b/, ['es']], [/(?:ij|oe)/, ['nl']],
];

const SETS = Object.fromEntries(Object.entries(WORDS).map(([lang, list]) => [lang, new Set(list.split(/\s+/))]));
const CYRILLIC = ['ru', 'uk', 'bg'];
// The same lists for the tagger: a language's function words are nobody's name.
export const FUNCTION_WORDS = SETS;
export const ALL_FUNCTION_WORDS = new Set(Object.values(SETS).flatMap((s) => [...s]));

function scoreWords(tokens, langs) {
  const score = Object.fromEntries(langs.map((l) => [l, 0]));
  for (const w of tokens) {
    const hits = langs.filter((l) => SETS[l].has(w));
    for (const l of hits) score[l] += 1 / hits.length;
  }
  return score;
}

function best(score, minimum) {
  const ranked = Object.entries(score).sort((a, b) => b[1] - a[1]);
  const [top, second] = ranked;
  if (!top || top[1] < minimum || (second && top[1] - second[1] < 0.5)) return 'und';
  return top[0];
}

export function languageOf(text) {
  const said = String(text ?? '').normalize('NFC');
  // A capital inside a sentence is a name ("I owe Ben"), no evidence of a language's words.
  const s = said.replace(/(?<=[\p{L}\p{N},;]\s+)\p{Lu}[\p{L}']*/gu, ' ').toLowerCase();
  const greek = (s.match(/\p{Script=Greek}/gu) ?? []).length;
  const cyrillic = (s.match(/\p{Script=Cyrillic}/gu) ?? []).length;
  const latin = (s.match(/\p{Script=Latin}/gu) ?? []).length;
  const tokens = s.match(/[\p{L}']+/gu) ?? [];
  if (!tokens.length) return 'und';

  if (greek > latin && greek >= cyrillic) return 'el';
  if (cyrillic > latin) {
    if (/[іїєґ]/.test(s)) return 'uk';
    if (/[ыэё]/.test(s)) return 'ru';
    const score = scoreWords(tokens, CYRILLIC);
    if (/ъ/.test(s)) score.bg += 1.5;
    const lang = best(score, 0.5);
    return lang === 'und' ? 'ru' : lang;
  }
  if (!latin) return 'und';

  const langs = Object.keys(WORDS).filter((l) => !['el', ...CYRILLIC].includes(l));
  const score = scoreWords(tokens, langs);
  for (const [re, owners] of LETTERS) {
    const count = (s.match(new RegExp(re.source, 'g')) ?? []).length;
    if (count) for (const l of owners) score[l] += (1.5 * Math.min(count, 3)) / owners.length;
  }
  for (const w of tokens) {
    const hits = Object.keys(HINT_SETS).filter((l) => HINT_SETS[l].has(w));
    for (const l of hits) score[l] += 1 / hits.length;
  }
  for (const [re, owners] of SPELLINGS) {
    const count = tokens.filter((w) => re.test(w)).length;
    if (count) for (const l of owners) score[l] += Math.min(count, 2) / owners.length;
  }
  return best(score, tokens.length <= 6 ? 1 : 1.5);
}

export const LANGUAGES = ['en', 'de', 'fr', 'es', 'it', 'pt', 'nl', 'pl', 'sv', 'da', 'cs', 'sk', 'sl', 'hr', 'ro', 'hu', 'fi', 'et', 'lv', 'lt', 'mt', 'el', 'ru', 'uk', 'bg'];
