// Italian: what a thought is, its fillers, and clock times in words ("alle otto di sera").
import { clockFinder, before } from '../clock.js';

const HOURS = { una: 1, due: 2, tre: 3, quattro: 4, cinque: 5, sei: 6, sette: 7, otto: 8, nove: 9, dieci: 10, undici: 11, dodici: 12, tredici: 13, quattordici: 14, quindici: 15, sedici: 16, diciassette: 17, diciotto: 18, diciannove: 19, venti: 20, ventuno: 21, ventidue: 22, ventitré: 23 };
const MINUTES = { cinque: 5, dieci: 10, quindici: 15, venti: 20, trenta: 30, quarantacinque: 45 };

export default {
  code: 'it',
  chrono: 'it',
  lead: /^(?:(?:e|ma|allora|quindi|poi|dunque|ok|comunque|per favore|per piacere)\b,?\s+|nota\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:ho|abbiamo)\s+(?:alla\s+fine\s+|quindi\s+|finalmente\s+)?(?:deciso|scelto|concordato|stabilito|optato\s+per|preso)\s+(?:di\s+|che\s+)?/i },
    { re: /\b(?:ci\s+siamo\s+(?:messi|messe)\s+d'accordo|siamo\s+d'accordo|abbiamo\s+fatto\s+così)\s*[:,]?\s*(?:che\s+|di\s+|per\s+)?/i },
    { re: /^(?:alla fine\s+)?(?:prendiamo|teniamo|scegliamo)\s+(?=(?:il|lo|la|i|gli|le|l')\b)/i },
    { re: /\b(?:è deciso|la decisione è)\s*[:,]?\s*(?:che\s+|di\s+)?/i },
  ],
  promiseTo: /\b(?:ho|abbiamo)\s+(?:promesso|detto|assicurato)\s+(?:a|ad|al|alla)\s+(.+?)\s+(?:che\s+|di\s+)/i,
  promise: [
    // Vouching for it and coming back to someone: "conta su di me", "ti faccio sapere", "ti richiamo", "lascia fare a me".
    /\b(?:conta|contate|puoi\s+contare)\s+su\s+di\s+me\b[,:]?\s*/i,
    /\b(?:ti|vi|le|gli)\s+(?:faccio|farò)\s+(?:sapere|un\s+fischio|un\s+colpo\s+di\s+telefono)\b[,:]?\s*/i,
    /\b(?:ti|vi|la|lo)\s+(?:richiamo|ricontatto|aggiorno|tengo\s+aggiornat[oaie])\b[,:]?\s*/i,
    /\b(?:ti|vi|le|gli)\s+do\s+(?:una\s+risposta|notizie)\b[,:]?\s*/i,
    /\blascia(?:te)?\s+(?:fare\s+)?a\s+me\b[,:]?\s*/i,
    /\b(?:ti|gli|le|vi)?\s*(?:prometto|promettiamo)\s+(?:che\s+|di\s+)?/i,
    /\b(?:(?:ti|vi|te\s+lo|ve\s+lo)\s+)?(?:giuro|giuriamo|garantisco)\s*,?\s*(?:che\s+|di\s+)?/i,
    // The present for the future, with its pronoun: "domani ti porto i libri", "te lo mando stasera".
    /(?:^|(?<=\b(?:domani|dopo|poi|oggi|stasera|subito|presto|adesso|ora|più\s+tardi|in\s+giornata|io)\s*,?\s+))(?:(?:te|ve|glie)\s*(?:lo|la|li|le|ne)\s+|(?:ti|vi|gli)\s+)(?=\p{L}+o\b)(?!(?:quiero|quero|amo|adoro|odio|extraño|conozco|conheço|creo|acho|pido|peço|pregunto|pergunto|necesito|preciso|veo|vejo|voglio|conosco|credo|chiedo|penso|capisco|entiendo|entendo|echo|sinto|siento|digo\s+que|dico\s+che)\b)/iu,
    /(?<![\p{L}])(?=\p{L}+o\s+io(?![\p{L}]))(?!(?:come|quando|anche|però|solo|tutto|credo|penso|so|lo|ho)\s)/iu,
    /\b(?:ho promesso|abbiamo promesso)\s+(?:che\s+|di\s+)/i,
    // Having said so: "ho detto che avrei portato il dolce", "ho detto che passavo io".
    /(?<![\p{L}])(?:[Hh]o|[Aa]bbiamo)\s+detto\s+(?:a\s+\p{L}+\s+)?che\s+(?:(?:avrei|avremmo)\s+(?=\p{Ll}+(?:ato|uto|ito)(?![\p{L}]))|(?:(?:te|ve|glie)\s*(?:lo|la|li|le|ne)\s+|(?:ti|vi|gli|le)\s+)?(?=\p{Ll}+(?:ei|emmo|o\s+io)(?![\p{L}]))(?!(?:lei|sei|dei|nei|miei|tuoi|suoi|potrei|vorrei|dovrei|sarei)(?![\p{L}])))/u,
    /\b(?:mi occupo io|ci penso io|me ne occupo io|me ne occupo)\s*(?:di\s+)?/i,
    /\blasciami\s+(?!pensare\b|vedere\b)/i,
    // "Domani porto i documenti": the present for the future; the day words are Italian alone.
    /^(?:(?:entro|per)\s+)?(?:domani|stasera|dopo|poi|più\s+tardi|oggi\s+pomeriggio|in\s+giornata|lunedì|martedì|mercoledì|giovedì|venerdì|sabato|domenica|fine\s+settimana|la\s+settimana\s+prossima)\s*,?\s+(?:io\s+)?(?:(?:te|ve|glie)\s*(?:lo|la|li|le|ne)\s+|(?:ti|vi|gli|le)\s+)?(?=\p{L}+o(?![\p{L}]))(?!(?:ho|sono|sto|lavoro|posso|voglio|devo|credo|so|penso|torno|esco|arrivo|ceno|pranzo|dormo|vado)(?![\p{L}]))/iu,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^(?:io\s+)?(?:posso|possiamo)\s+(?!non\b)(?!.*(?:\?\s*$|(?<![\p{L}])(?:non|mai)(?![\p{L}])))/iu,
    /\b(?:mi\s+assicuro|ci\s+assicuriamo)\s+(?:che\s+|di\s+)?/i,
    /(?<![\p{L}])(?=(?:porto|passo|prendo|pago|compro|chiamo|faccio|prenoto|sistemo|scrivo|mando|offro|cucino)\s+io(?![\p{L}]))/iu,
  ],
  // The future read from the ending alone, in this language's phrases only.
  ownPromise: [
    /(?<![\p{L}])(?=\p{L}+(?:eremo|iremo|aremo)\b)/iu,
    /(?<![\p{L}])(?=\p{L}+(?:erò|irò|arò)\b)/iu,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:digli|dille|dite|di'|dì|avvisa|chiedi|chiedigli)\b/i,
  task: [
    /^(?:mi\s+tocca|ci\s+tocca|tocca\s+a\s+me)\s+/i,
    /\b(?:devi|dovete|deve)\s+(?=\p{L}+(?:are|ere|ire)(?:lo|la|li|le|gli|ne|mi|ti|ci|si)?\b)/iu,
    /\b(?:ricordati|ricordatevi|si\s+ricordi)\s+(?:di\s+|che\s+)?/i,
    /\bnon\s+(?:scordarti|scordatevi|scordare|dimenticatevi)\s+(?:di\s+)?/i,
    /\b(?:devo|dobbiamo|dovrei|dovremmo)\s+(?:assolutamente\s+|ancora\s+)?/i,
    /\b(?:ho|abbiamo)\s+bisogno\s+di\s+/i,
    /\b(?:bisogna|bisognerebbe|occorre|occorrerebbe|servirebbe)\s+/i,
    /\bricordami\s+(?:di\s+|che\s+)?/i,
    /\bnon\s+(?:farmi\s+)?dimenticare\s+(?:di\s+)?/i,
    /\bnon\s+dimenticarti\s+(?:di\s+)?/i,
    /^(?:da fare|promemoria|compito)\s*[:,-]\s*/i,
    // What is to be paid or done: "la rata va pagata entro il dieci".
    /^(?=.*(?<![\p{L}])(?:va|vanno)\s+(?:pagat|versat|bonificat|saldat|restituit|firmat|spedit|consegnat|ritirat|rinnovat|fatt)[oaie](?![\p{L}]))/iu,
  ],
  // A note opening on the infinitive ("Prenotare un tavolo"): this language's phrases only.
  infinitive: /^(?!(?:mare|padre|madre|amore|potere|piacere|dovere|sapere|volere|essere|avere|cantiere|carabiniere|giornale|ottobre|settembre|novembre|dicembre|sere|fiere|tre)$)\p{L}{3,}(?:are|ere|ire|arlo|arla|arli|arle|argli|erlo|erla|irlo|irla|arsi|ersi|irsi)$/u,
  clitic: /(?:glielo|gliela|glieli|gliele|melo|mela|telo|tela|gli|lo|la|li|le|ne|mi|ti|ci|vi)$/u,
  imperative: `bonifica bonificate versa versate salda saldate trasferisci trasferite ricarica paghi versi chiama chiamare manda mandare invia inviare compra comprare paga pagare prenota prenotare ordina ordinare
scrivi scrivere chiedi chiedere prendi prendere ritira ritirare annulla annullare controlla controllare conferma confermare
prepara preparare rispondi rispondere porta portare pulire riparare firmare rinnovare restituire cercare
di' dì di dillo dite avvisa avvisate passa passate metti mettete fai fate ricorda scrivete chiamate comprate
prenotate ordinate ritirate mandate manda chiedete portate
chiami mandi scriva compri paghi prenoti porti prenda faccia dica avvisi controlli confermi ritiri
aggiungi aggiungete metti segna segnati`,
  idea: /^(?:ti va di|vi va di|ti andrebbe di|hai voglia di|avete voglia di)\b|^(?:che ne dici di|che ne pensi di|cosa ne dici di|perché non \p{L}+(?:iamo)\b|e se|che ne dici di|forse potremmo|potremmo|potrei|sarebbe (?:bello|utile|meglio|carino)|idea\b)|(?<!\b(?:any|no|ni|geen|keine|aucune|nessuna|ho|nenhuma|faço)\s+)\bidea\b/iu,
  question: /^(?:a|di|da|in|con|per|fino\s+a)\s+(?:che\s+ora|che\s+ore|chi|quale|quali|quando|quanto|quanti|dove)\b|^non (?:so|sono sicur[oa]),? (?:se|che)\b|^(?:sai|sapete|sa|hai|avete|puoi|potete|potresti|potreste|può|vuoi|volete|ti ricordi|vi ricordate|si ricorda|mi puoi|mi sai|ci sei|conosci|è vero che|c'è qualcuno|qualcuno sa)\b|(?:,\s*|\s)(?:vero|no|giusto|eh|dico bene)\s*[.?]?$|^(?:dovremmo|possiamo|chi|cosa|che cosa|quando|dove|perché|come|quale|quali)\b|^mi chiedo\b/i,
  plan: /^(?=\p{L}+(?:erò|irò|arò|eremo|iremo|aremo)\b)(?:andr|star|partir|cener|manger|pranzer|viagger|dormir|rester|passer(?:ò|emo)\s+(?:il|le|la|l')\s*(?:natale|pasqua|estate|vacanze|weekend|fine))/iu,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:sempre|ogni (?:giorno|settimana|mattina|sera)|tutti i giorni|di solito|spesso|mai)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:natale|pasqua|pasquetta|ferragosto|capodanno|epifania|befana|vigilia|santo stefano|ognissanti|carnevale|festa della repubblica|ponte)(?![\p{L}])/iu,
  fact: /\b(?:detto|dice|vado|andiamo|parto|partiamo|torno|torniamo|si\s+trasferisce|ci\s+trasferiamo|è|sono|era|ha|hanno|aveva|costa|abita|vive|inizia|comincia|finisce|apre|chiude|scade|compleanno|appuntamento|codice|password|numero|indirizzo|si chiama)(?![\p{L}])/iu,
  urgent: /\b(?:urgente|subito|immediatamente|al più presto|prima possibile)\b/i,
  soon: /\b(?:oggi|stasera|stamattina|adesso|ora)\b/i,
  evening: /\b(?:cena|tavolo|ristorante|prenota\w*|prendere|cinema|concerto|festa|stasera|aperitivo)\b/i,
  morning: /\b(?:colazione|di mattina|del mattino|stamattina)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: 'di sera|della sera|del pomeriggio|di pomeriggio|stasera',
    am: 'di mattina|del mattino|della mattina',
    forms: [
      ["(?:alle|all'|verso le|entro le|fino alle|dopo le|prima delle|dalle) ?{H} e mezzo", (h) => [h, 30]],
      ["(?:alle|all'|verso le|entro le|fino alle|dopo le|prima delle|dalle) ?{H} e mezza", (h) => [h, 30]],
      ["(?:alle|all'|verso le|entro le|fino alle|dopo le|prima delle|dalle) ?{H} e un quarto", (h) => [h, 15]],
      ["(?:alle|all'|verso le|entro le|fino alle|dopo le|prima delle|dalle) ?{H} meno un quarto", (h) => [before(h), 45]],
      ["(?:alle|all'|verso le|entro le|fino alle|dopo le|prima delle|dalle) ?{H} e {M}", (h, m) => [h, m]],
      ["(?:alle|all'|verso le|entro le|fino alle|dopo le|prima delle|dalle) ?{H}", (h) => [h, 0]],
      ['a mezzogiorno', () => [12, 0]],
    ],
  }),
  empty: ['un momento', 'un secondo', 'un attimino', 'aspetta un secondo', 'aspetta un momento', 'dammi un secondo', 'dammi un attimo', 'un attimo solo', 'solo un attimo', 'buona giornata', 'buona serata', 'buon fine settimana', 'buon weekend', 'può essere', 'forse', 'certo grazie', 'certo grazie mille', 'sì ok', 'ah ok', 'ah ok grazie', 'ok grazie', 'sì sì', 'sì sì va bene', 'no no', 'sì grazie', 'no grazie', 'grazie a te', 'prego', 'di niente', 'figurati', 'lascia perdere', 'lascia stare', 'non importa', 'fa niente', 'pazienza', 'mamma mia', 'oddio', 'accidenti', 'cavolo', 'uffa', 'magari', 'buongiorno', 'buonasera', 'buonanotte', 'a domani', 'ci vediamo', 'ci sentiamo', 'a presto', 'capito', 'ho capito', 'chiaro', 'giusto', 'bene', 'ottimo', 'fantastico', 'che bello', 'davvero', 'ah sì', 'ah davvero', 'va bene', 'va bene grazie', 'ok va bene', 'd\'accordo', 'certo', 'perfetto', 'benissimo', 'dai', 'boh', 'allora niente',
    'un attimo', 'aspetta', 'aspetta un attimo', 'non lo so', 'non so', 'grazie', 'grazie mille', 'ciao', 'a dopo', 'arrivederci',
    'ecco', 'niente', 'tutto a posto', 'tutto bene', 'esatto', 'ok perfetto'],
  light: `il lo la i gli le un uno una e o ma io tu lui lei noi voi loro mi ti si ci vi gli è sono sei siamo era ha ho
hanno di del della a al alla in nel con per che non sì no già molto bene va ok certo perfetto benissimo dai boh
allora niente attimo aspetta so grazie mille ciao dopo arrivederci ecco tutto posto esatto accordo d'accordo
mah vabbè vabbe beh mbè insomma prego figurati importa pazienza mamma mia oddio accidenti cavolo uffa magari buongiorno buonasera buonanotte vediamo sentiamo presto capito chiaro giusto ottimo fantastico bello davvero ah te`,
};
