// Polish: what a thought is, its fillers, clock times in words ("o wpół do szóstej" is 5:30),
// and the days, which the date parser does not read in Polish.
import { clockFinder, before } from '../clock.js';

const HOURS = { pierwszej: 1, drugiej: 2, trzeciej: 3, czwartej: 4, piątej: 5, szóstej: 6, siódmej: 7, ósmej: 8, dziewiątej: 9, dziesiątej: 10, jedenastej: 11, dwunastej: 12, trzynastej: 13, czternastej: 14, piętnastej: 15, szesnastej: 16, siedemnastej: 17, osiemnastej: 18, dziewiętnastej: 19, dwudziestej: 20, 'dwudziestej pierwszej': 21, 'dwudziestej drugiej': 22, 'dwudziestej trzeciej': 23, północy: 0, południe: 12 };
const MINUTES = { pięć: 5, dziesięć: 10, piętnaście: 15, dwadzieścia: 20, trzydzieści: 30, 'czterdzieści pięć': 45 };
const WEEKDAYS = [['niedziel', 0], ['poniedział', 1], ['wtor', 2], ['środ', 3], ['czwart', 4], ['piąt', 5], ['sobot', 6]];
const DAY = /(?<![\p{L}])(?:(?<rel>dziś|dzisiaj|jutro|pojutrze)|(?:w|we)\s+(?<wd>niedzielę|poniedziałek|wtorek|środę|czwartek|piątek|sobotę))(?![\p{L}])/giu;

// The days said, as the date parser gives them for the other languages.
function days(text, ref) {
  const out = [];
  for (const m of text.matchAll(DAY)) {
    const date = new Date(ref);
    date.setHours(12, 0, 0, 0);
    if (m.groups.rel) {
      const add = { dziś: 0, dzisiaj: 0, jutro: 1, pojutrze: 2 }[m.groups.rel.toLowerCase()];
      date.setDate(date.getDate() + add);
    } else {
      const day = WEEKDAYS.find(([stem]) => m.groups.wd.toLowerCase().startsWith(stem))[1];
      date.setDate(date.getDate() + (((day - date.getDay()) + 7) % 7 || 7));
    }
    out.push({ index: m.index, text: m[0], date, hourKnown: false });
  }
  return out;
}

export default {
  code: 'pl',
  days,
  lead: /^(?:(?:ale|więc|no to|dobra|okej|ok|poza tym|proszę)(?![\p{L}]),?\s+|notatka\s*[:,-]\s*)+/iu,
  decision: [
    { re: /(?<![\p{L}])(?:wybraliśmy|wybrałem|wybrałam|wybieramy|bierzemy|zostajemy\s+przy|zdecydowaliśmy\s+się\s+na|zdecydowałem\s+się\s+na|zdecydowałam\s+się\s+na|stanęło\s+na|padło\s+na)(?![\p{L}])\s*(?:że\s+)?/iu },
    { re: /\b(?:zdecydowałem|zdecydowałam|zdecydowaliśmy|postanowiłem|postanowiłam|postanowiliśmy|ustaliliśmy)(?:\s+się)?,?\s*(?:że\s+)?/i },
    { re: /\b(?:decyzja jest taka|postanowione)\s*[:,]?\s*(?:że\s+)?/i },
  ],
  promiseTo: /\b(?:obiecałem|obiecałam|obiecaliśmy|powiedziałem|powiedziałam)\s+(.+?),?\s+że\s+/i,
  promise: [
    // Coming back to someone: "dam ci znać", "odezwę się".
    /\b(?:dam|damy)\s+(?:ci|wam|panu|pani|państwu)\s+znać\b[,:]?\s*/i,
    /\b(?:obiecuję|obiecuje|obiecałem|obiecałam|przysięgam|gwarantuję)\s*,?\s*(?:że\s+)?/i,
    /(?<![\p{L}])(?:ja\s+)?(?:się\s+tym\s+zajmę|tym\s+się\s+zajmę|to\s+(?:załatwię|ogarnę|zrobię)|biorę\s+to\s+na\s+siebie|możesz\s+na\s+mnie\s+liczyć|licz\s+na\s+mnie)(?![\p{L}])\s*[,:]?\s*/iu,
    /\b(?:będę|będziemy)\s+(?!musiał)/i,
    /(?<![\p{L}])(?=(?:za|po|prze|przy|wy|z|s|od|do|na|u)?(?:dzwonię|ślę|kupię|robię|łatwię|niosę|płacę|piszę|sprawdzę|wiozę|biorę|wrócę|zrobię|zapłacę|napiszę|odbiorę|zamówię|zarezerwuję|przypomnę|wyślę|oddam|przyniosę|załatwię|zadzwonię|przyjdę|przyjadę|dopilnuję|odezwę|przywiozę|naprawię|pomogę|przygotuję|zorganizuję|ogarnę|wpadnę|podrzucę|przekażę|wezmę|odwiozę|zawiozę|posprzątam|zajmę|przeleję|wpłacę|prześlę|dokończę|pożyczę|oddzwonię)(?![\p{L}]))/iu,
    /\b(?:zajmę się tym|ja się tym zajmę|zostaw to mnie)\s*[,:]?\s*/i,
    /\bpozwól\s+mi\s+/i,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^(?:ja\s+)?(?:mogę|możemy)\s+(?!nie(?![\p{L}]))(?!.*(?:\?\s*$|(?<![\p{L}])(?:nie|nigdy)(?![\p{L}])))/iu,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:powiedz|przekaż|zapytaj|daj\s+znać)(?![\p{L}])/iu,
  // The perfective present is the future: "pomalujemy", "zapłacimy". Not "zobaczymy" (we'll
  // see), going somewhere, or a suggestion ("może zrobimy").
  ownPromise: [/(?<![\p{L}])(?<!może\s+)(?!(?:zobacz|pojedzi|pójdzi|polecim|pojad|pójd|zostan|zostani|umiem|przyjedzi|\p{L}*ajemy(?![\p{L}])|\p{L}*ujemy(?![\p{L}])|systemy|problemy)\p{L}*)(?=(?:po|za|przy|wy|z|s|od|do|na|u|prze|roz|ob)\p{L}{3,}(?:emy|imy|ymy)(?![\p{L}]))/iu],
  task: [
    /(?<![\p{L}])(?:pamiętaj|pamiętajcie|nie\s+zapomnij|nie\s+zapomnijcie)(?![\p{L}])\s*,?\s*(?:o\s+|żeby\s+|że\s+|aby\s+)?/iu,
    /(?<![\p{L}])(?:musisz|musicie|powinieneś|powinnaś|trzeba\s+by)(?![\p{L}])\s+/iu,
    /\b(?:muszę|musimy|powinienem|powinnam|powinniśmy)\s+(?:jeszcze\s+|koniecznie\s+)?/i,
    /\btrzeba\s+/i,
    /\bprzypomnij\s+mi\s*,?\s*(?:o\s+|żeby\s+|że\s+)?/i,
    /\bnie\s+(?:daj\s+mi\s+)?zapomn(?:ij|ieć|ę)\s*,?\s*(?:o\s+|żeby\s+|że\s+)?/i,
    /^(?:zadanie|do zrobienia|przypomnienie)\s*[:,-]\s*/i,
  ],
  imperative: `zadzwoń zadzwonić wyślij wysłać kup kupić zapłać zapłacić zarezerwuj zarezerwować zamów zamówić napisz napisać
zapytaj zapytać odbierz odebrać anuluj anulować sprawdź sprawdzić potwierdź potwierdzić przygotuj przygotować odpisz
przynieś przynieść posprzątać naprawić podpisać odnowić oddać załatwić
przelej przelać zabierz zabrać weź wziąć oddaj zanieś zanieść odwołaj odwołać umów umówić zgłoś zgłosić
powiedz powiedzieć przekaż przekazać poproś poprosić daj dać przypomnij przypomnieć zrób zrobić idź pójść jedź
wyprowadź wyprowadzić posprzątaj wyłącz włącz zostaw odwieź zawieź przywieź zamknij otwórz kupcie zróbcie
zadzwońcie wyślijcie napiszcie sprawdźcie pamiętaj zgaś zapisz wpłać zwróć odnieś dopisz dodaj wpisz podlej podlać nakarm nakarmić wynieś wynieść wyrzuć wyrzucić umyj umyć zapisz zapisać zadzwoń dopilnuj`,
  // "Chodźmy", "zróbmy", "kupmy": let us; not "mamy", "możemy", "wybraliśmy".
  idea: /^(?:masz ochotę|macie ochotę|chcesz może|może byśmy)(?![\p{L}])|^(?:(?!(?:czy|my)(?![\p{L}]))\p{L}*[bcćdfghjklłmnńprstwzźż]my(?![\p{L}])|co powiesz na|co ty na to|czemu nie|dlaczego nie \p{L}+(?:my)(?![\p{L}])|a co jeśli|a gdyby|(?:a\s+)?może\s+(?:\p{L}+(?:my|śmy)(?![\p{L}])|byśmy)|może moglibyśmy|moglibyśmy|mógłbym|mogłabym|byłoby (?:fajnie|dobrze|super|lepiej)|pomysł(?![\p{L}]))|(?<![\p{L}])pomysł/iu,
  question: /^(?:o\s+której|o\s+co|od\s+kiedy|do\s+kiedy|na\s+kiedy|z\s+kim|dla\s+kogo|do\s+kogo|ile|skąd|dokąd|jaki|jaka|jakie|czyj|czyja)(?![\p{L}])(?!.*,)|^nie (?:wiem|jestem pew(?:ien|na)),? czy(?![\p{L}])|^(?:wiesz|wiecie|wie pan|wie pani|masz|macie|możesz|możecie|mógłbyś|mogłabyś|moglibyście|pamiętasz|pamiętacie|znasz|jesteś|byłeś|byłaś|widziałeś|widziałaś|dasz radę|ktoś wie)(?![\p{L}])|(?:,\s*|\s)(?:prawda|nie|tak|co|no nie|zgadza się)\s*[.?]?$|^(?:czy|kto|co|kiedy|gdzie|dlaczego|czemu|jak|który|która|które)(?![\p{L}])|^zastanawiam się(?![\p{L}])/iu,
  plan: /^(?:będę|będziemy)\s+(?:w|we|na|u|z|ze|u)\s/iu,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:zawsze|codziennie|co (?:dzień|tydzień|rano)|często|zwykle|nigdy)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:święta|świąt|boże narodzenie|wigilia|wigilię|wielkanoc|wielkanocy|sylwester|sylwestra|nowy rok|majówka|majówkę|wszystkich świętych|boże ciało|zaduszki|ferie)(?![\p{L}])/iu,
  // The past of any verb: "dzwoniłem", "powiedziała".
  fact: /(?<![\p{L}])(?:\p{L}{2,}(?:łem|łam|liśmy|łyśmy|ła|ło|li|ły|ł)|mówi|idę|jadę|jedziemy|idziemy|wracam|wracamy|lecę|lecimy|przeprowadza|przeprowadzamy|jest|są|był|była|było|ma|mają|miał|kosztuje|mieszka|zaczyna|kończy|otwiera|zamyka|wygasa|urodziny|wizyta|kod|hasło|numer|adres|nazywa)(?![\p{L}])/iu,
  urgent: /(?<![\p{L}])(?:pilne|pilnie|natychmiast|jak najszybciej|od razu)(?![\p{L}])/iu,
  soon: /(?<![\p{L}])(?:dziś|dzisiaj|dziś wieczorem|teraz|zaraz)(?![\p{L}])/iu,
  evening: /(?<![\p{L}])(?:kolacj\p{L}*|stolik\p{L}*|restauracj\p{L}*|rezerwacj\p{L}*|zarezerwuj\p{L}*|odebrać|odbiorę|kino|kina|koncert\p{L}*|impreza|imprezę|wieczorem)(?![\p{L}])/iu,
  morning: /(?<![\p{L}])(?:śniadani\p{L}*|rano|przed południem)(?![\p{L}])/iu,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: 'wieczorem|po południu',
    am: 'rano|przed południem',
    forms: [
      ['(?:o )?wpół do {H}', (h) => [before(h), 30]],
      ['(?:o )?kwadrans po {H}', (h) => [h, 15]],
      ['(?:o )?za kwadrans {H}', (h) => [before(h), 45]],
      ['(?:o|około|koło) {H}(?: {M})?', (h, m) => [h, m]],
      ['(?:o|około|koło) {H}:{M}', (h, m) => [h, m]],
    ],
  }),
  empty: ['sekundkę', 'momencik', 'poczekaj', 'poczekaj chwilę', 'poczekaj sekundę', 'chwilka', 'zaraz zaraz', 'daj mi sekundę', 'miłego dnia', 'miłego wieczoru', 'miłego weekendu', 'nic nic', 'może być', 'może', 'jasne dzięki', 'tak tak dobrze', 'okej dzięki', 'okej dzięki wielkie', 'dzięki wielkie', 'wielkie dzięki', 'dziękuję bardzo', 'no dobra spoko', 'dobra spoko', 'spoko dzięki', 'nie ma sprawy', 'nie ma za co', 'proszę', 'nieważne', 'zapomnij', 'trudno', 'szkoda', 'kurczę', 'o rany', 'ojej', 'no cóż', 'cześć', 'hej', 'dzień dobry', 'dobranoc', 'do jutra', 'na razie', 'rozumiem', 'jasne jasne', 'tak tak', 'nie nie', 'świetnie', 'super dzięki', 'pewnie', 'no pewnie', 'jasne dzięki', 'ok', 'dobra', 'dobrze', 'no dobra', 'okej', 'ok dobra', 'jasne', 'no jasne', 'w porządku', 'spoko', 'super', 'dzięki',
    'dziękuję', 'chwileczkę', 'chwila', 'moment', 'sekundę', 'nie wiem', 'na razie', 'cześć', 'do zobaczenia', 'no nic',
    'tak', 'no tak', 'zgadza się', 'właśnie', 'no właśnie'],
  light: `i a ale lub albo ja ty on ona my wy oni mi mnie ci cię się nas jest są był była to ten ta te w we na z ze do
od o po za dla że nie tak no już bardzo dobrze dobra okej ok jasne porządku spoko super dzięki dziękuję chwileczkę
chwila moment sekundę wiem razie cześć zobaczenia nic zgadza właśnie
aha eee wielkie bardzo sprawy ma za proszę nieważne zapomnij trudno szkoda kurczę rany ojej cóż hej dzień dobry dobranoc rozumiem świetnie pewnie`,
};
