// The packets of the tuning phrases, per language, against the goals: categories right, the
// promises found and the fillers dropped. The rows that miss are printed with the failure.
import { describe, expect, test } from 'vitest';
import { score } from '../phrases/score.js';
import { tuning } from '../phrases/tuning.js';
import { judge } from '../phrases/score.js';
import { clean } from '../../src/packer/clean.js';
import { leaningTo } from '../../src/packer/lexicons/index.js';

const figures = score(tuning);

describe('packets of the tuning phrases', () => {
  test.each(Object.keys(figures))('%s', (lang) => {
    const f = figures[lang];
    const wrong = JSON.stringify(f.wrong, null, 1);
    expect(f.categories.of, 'phrases').toBeGreaterThanOrEqual(8);
    expect(f.fillers.of, 'fillers').toBeGreaterThanOrEqual(3);
    expect(f.categories.rate, wrong).toBeGreaterThanOrEqual(0.95);
    expect(f.promises.rate, wrong).toBeGreaterThanOrEqual(0.95);
    expect(f.fillers.rate, wrong).toBeGreaterThanOrEqual(0.97);
  });

  test('every phrase that is not a filler makes a packet, and its time is read', () => {
    const all = Object.values(figures).flatMap((f) => f.wrong);
    expect(all.filter((r) => !r.filler && !r.kept)).toEqual([]);
    const when = Object.values(figures).reduce((a, f) => [a[0] + f.when.n, a[1] + f.when.of], [0, 0]);
    expect(when[0] / when[1], JSON.stringify(all.filter((r) => !r.when))).toBeGreaterThanOrEqual(0.95);
  });
});

// Languages read in part: their promises, tasks and acknowledgements, when the phrase is known
// to be in one of them.
describe('languages read in part', () => {
  test.each([
    ['sv', 'Jag ska ringa tandläkaren i morgon.', 'promise', true],
    ['sv', 'Jag måste betala hyran.', 'task', false],
    ['da', 'Jeg lover at hente pakken.', 'promise', true],
    ['da', 'Mind mig om at købe mælk.', 'task', false],
    ['cs', 'Zavolám mámě zítra.', 'promise', true],
    ['ro', 'Am promis că o să repar bicicleta.', 'promise', true],
    ['ro', 'Trebuie să plătesc chiria.', 'task', false],
    ['el', 'Θα πάρω τηλέφωνο τον γιατρό αύριο.', 'promise', true],
    ['el', 'Πρέπει να πληρώσω το ενοίκιο.', 'task', false],
    ['ru', 'Я позвоню маме завтра.', 'promise', true],
    ['ru', 'Мне нужно оплатить счёт за свет.', 'task', false],
    ['uk', 'Я зателефоную мамі завтра.', 'promise', true],
    ['uk', 'Мені треба купити хліб.', 'task', false],
    ['sv', 'Vi bestämde att vi säljer båten.', 'decision', false],
    ['da', 'Vi har aftalt at køre i bil.', 'decision', false],
    ['da', 'Jeg har lovet mor at jeg maler stuen.', 'promise', true],
    ['cs', 'Rozhodli jsme se, že prodáme chalupu v létě.', 'decision', false],
    ['ru', 'Мы решили продать дачу.', 'decision', false],
    ['sv', 'Ring frisören och boka en tid åt mig.', 'task', false],
    ['da', 'Bestil en tid hos frisøren.', 'task', false],
    ['da', 'Jeg skal aflevere bøgerne på biblioteket.', 'task', false],
    ['cs', 'Zavolej zítra do kanceláře, že se zpozdím.', 'task', false],
    ['cs', 'nevíš kde jsou klíče od sklepa', 'question', false],
    ['ro', 'Plătește factura la gaz.', 'task', false],
    ['el', 'Πλήρωσε τον λογαριασμό του ρεύματος.', 'task', false],
    ['ru', 'Оплати интернет до пятницы.', 'task', false],
    ['ru', 'Я обязательно верну тебе зонт.', 'promise', true],
    ['uk', 'Подзвони бабусі і скажи, що ми приїдемо.', 'task', false],
    ['uk', 'ти не знаєш де мої окуляри', 'question', false],
    ...['Tack så mycket.', 'Dobře, díky.', 'Mersi.', 'Εντάξει.', 'Ладно, спасибо.', 'Дякую.'].map((s) => ['', s, 'filler']),
  ])('%s: %s', (lang, said, category, promise) => {
    const r = judge([lang, said, category, promise, null]);
    if (category === 'filler') expect(r.dropped).toBe(true);
    else expect([r.got, r.promised]).toEqual([category, promise]);
  });
});

// Forms a lead word hides or that name no verb the fact lists know.
describe('sentence forms', () => {
  test.each([
    ['fr', 'Et si on repeignait la cuisine en jaune ?', 'idea'],
    ['it', 'E se vendessimo la vecchia moto?', 'idea'],
    ['es', '¿Y si alquilamos una furgoneta?', 'idea'],
    ['pl', 'A może pojedziemy nad morze?', 'idea'],
    ['en', "Let's paint the fence green.", 'idea'],
    ['en', 'We switched the electricity to a cheaper tariff.', 'decision'],
    ['en', 'The spare keys went to Obinna Eze.', 'fact'],
    ['de', 'Überweis das Geld für die Klassenfahrt.', 'task'],
    ['pl', 'Przelej czynsz za lipiec.', 'task'],
    ['pt', 'Pois é.', 'filler'],
  ])('%s: %s', (lang, said, category) => {
    const r = judge([lang, said, category, false, null]);
    if (category === 'filler') expect(r.dropped).toBe(true);
    else expect(r.got).toBe(category);
  });
});

// What looks like a promise and is none: a word that only ends like another language's future,
// a trip or a meal, a habit, a message for someone else to carry.
describe('no promise', () => {
  test.each([
    ['de', 'Die Rechnung der Schreinerei Obermüller kommt per Post.', 'fact'],
    ['de', 'die quittung der gärtnerei liegt im auto', 'fact'],
    ['en', "We're going to Granada for the long weekend.", 'fact'],
    ['es', 'Vamos a comer con mis suegros el domingo.', 'fact'],
    ['pt', 'Vamos para a serra no fim de semana.', 'fact'],
    ['fr', 'Je prends toujours le bus de sept heures.', 'fact'],
    ['es', 'Te quiero mucho.', 'note'],
    ['pl', 'Powiedz Zosi, że oddzwonię wieczorem.', 'task'],
    ['de', 'Ich kann morgen nicht zum Training kommen.', 'fact'],
    ['en', 'I can never find the car keys.', 'note'],
  ])('%s: %s', (lang, said, category) => {
    const r = judge([lang, said, category, false, null]);
    expect([r.got, r.promised]).toEqual([category, false]);
  });
});

// Short packets stay, however few their words: a to-do of two, a promise or a question of one.
describe('short packets', () => {
  test.each([
    ['en', 'Call mum.', 'task'],
    ['en', 'Buy milk.', 'task'],
    ['de', 'Milch kaufen.', 'task'],
    ['pl', 'ja to ogarnę', 'promise'],
    ['de', 'bist du heute drinnen', 'question'],
  ])('%s: %s', (lang, said, category) => {
    expect(judge([lang, said, category, category === 'promise', null]).got).toBe(category);
  });
  test.each(['Wirklich jetzt?', 'Echt?', 'I will.', 'Nah, forget it.', 'Oh really, okay then.'])('%s makes no packet', (said) => {
    expect(judge(['', said, 'filler']).dropped).toBe(true);
  });
});

// A phrase too short to place leans to the language whose little words it uses, when one
// stands out; a word several languages share decides nothing.
describe('leaning', () => {
  test.each([
    [['pulirò', 'gli', 'scaffali'], 'it'],
    [['wij', 'schilderen', 'het', 'hek'], 'nl'],
    [['arreglaré', 'la', 'persiana'], undefined],
    [['ranger', 'les', 'jouets'], undefined],
    [['zzz'], undefined],
  ])('%j', (words, code) => {
    expect(leaningTo(words)?.code).toBe(code);
  });
});

describe('stutters', () => {
  test.each([
    ['I I need to to call the the bank', 'I need to call the bank.'],
    // Only whole words said twice: "m m" inside these is no stutter.
    ['Zavolám mámě zítra', 'Zavolám mámě zítra.'],
    ['Já já vím, že čeká na Mášu šumavu', 'Já vím, že čeká na Mášu šumavu.'],
  ])('%j', (said, cleaned) => {
    expect(clean(said)).toBe(cleaned);
  });
});
