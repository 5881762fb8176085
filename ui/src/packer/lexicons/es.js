// Spanish: what a thought is, its fillers, and clock times in words ("a las cinco y media").
import { clockFinder, before } from '../clock.js';

const HOURS = { una: 1, dos: 2, tres: 3, cuatro: 4, cinco: 5, seis: 6, siete: 7, ocho: 8, nueve: 9, diez: 10, once: 11, doce: 12 };
const MINUTES = { cinco: 5, diez: 10, quince: 15, veinte: 20, 'veinticinco': 25, treinta: 30, 'cuarenta y cinco': 45 };

export default {
  code: 'es',
  chrono: 'es',
  lead: /^(?:(?:y|pero|pues|bueno|entonces|además|vale|oye|por favor)\b,?\s+|nota\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:he|hemos)\s+(?:decidido|elegido|acordado)\s+(?:que\s+)?/i },
    { re: /\b(?:hemos\s+quedado|habíamos\s+quedado|quedamos)\s+en\s+(?=\p{L}+(?:ar|er|ir)\b)/iu },
    { re: /\b(?:decidimos|decidí|acordamos|elegimos|optamos\s+por|nos\s+decidimos\s+por|nos\s+decantamos\s+por|hemos\s+optado\s+por)\s+(?:que\s+)?/i },
    // "Al final nos quedamos con el piso pequeño", "nos quedamos con la azul".
    { re: /\b(?:nos\s+quedamos|me\s+quedo|nos\s+quedaremos|me\s+quedé)\s+con\s+(?=(?:el|la|los|las|lo|un|una|este|esta|ese|esa)\b)/i },
    { re: /\b(?:está decidido|la decisión es)\s*[:,]?\s*(?:que\s+)?/i },
  ],
  promiseTo: /\b(?:le|les)?\s*(?:prometí|promet[ií]|dije|aseguré)\s+a\s+(.+?)\s+que\s+/i,
  promise: [
    // Vouching for it and coming back to someone: "cuenta conmigo", "luego te digo", "ya te aviso", "déjalo en mis manos".
    /\b(?:(?:puedes|podéis|puede)\s+contar|cuenta|contad)\s+conmigo\b[,:]?\s*(?:para\s+)?/i,
    /\b(?:ya|luego|después|mañana|pronto|en\s+cuanto\s+sepa(?:\s+algo)?)\s+(?:te|le|os|les)\s+(?:lo\s+)?(?:digo|aviso|cuento|confirmo|contesto|respondo|escribo|llamo)\b[,:]?\s*/i,
    /\b(?:yo\s+)?(?:te|le|os)\s+(?:aviso|confirmo|contesto|respondo)\b[,:]?\s*/i,
    /\b(?:yo\s+)?me\s+ocupo\s+(?:yo\s+)?(?:de\s+)?/i,
    /\bdéjalo\s+(?:en\s+mis\s+manos|de\s+mi\s+cuenta|a\s+mí|conmigo)\b[,:]?\s*/i,
    /\b(?:te|le|les|os)?\s*(?:lo\s+)?(?:prometo|prometí|prometemos)\s*[,:]?\s+(?:que\s+)?/i,
    // "Voy a llamar", "vamos a pintarlo": going to with a verb; "nos vamos a la playa" is going.
    /(?<!\b(?:si|se|nos|me)\s+)\b(?:voy|vamos)\s+a\s+(?!ver\b)(?=\p{L}+(?:ar|er|ir|ír)(?:me|te|se|lo|la|le|los|las|les|nos|os)*\b)/iu,
    /\b(?:te|le|os|les)?\s*(?:lo\s+)?(?:juro|juramos|garantizo)\s*,?\s*(?:que\s+)?/i,
    // Having said so: "dije que llevaría el postre".
    /(?<![\p{L}])(?:(?:[Yy]o\s+)?[Dd]ije|[Dd]ijimos|(?:[Hh]e|[Hh]emos)\s+dicho)\s+que\s+(?:yo\s+)?(?:(?:te|le|les|os|lo|la|los|las|se)\s+)*(?=\p{Ll}\p{L}*(?:ría|ríamos)(?![\p{L}]))(?!(?:sería|habría|podría|debería|gustaría|haría\s+falta)(?![\p{L}]))/u,
    // The present for the future, with its pronoun: "mañana te paso las fotos", "se lo devuelvo el lunes".
    /(?:^|(?<=\b(?:ahora\s+mismo|ya\s+mismo|enseguida|en\s+seguida|en\s+un\s+rato|mañana|luego|ahora|hoy|después|ya|pronto|esta\s+(?:tarde|noche|semana)|el\s+\p{L}+|yo|sin\s+falta)\s*,?\s+))(?:(?:te|os|le|les|se)\s+(?:lo|la|los|las)\s+|(?:te|os|les)\s+)(?=\p{L}+o\b)(?!(?:quiero|quero|amo|adoro|odio|extraño|conozco|conheço|creo|acho|pido|peço|pregunto|pergunto|necesito|preciso|veo|vejo|voglio|conosco|credo|chiedo|penso|capisco|entiendo|entendo|echo|sinto|siento|digo\s+que)\b)/iu,
    /\b(?:lo|la|los|las|eso|esto)\s+(?=\p{L}+o\s+yo\b)/iu,
    /^(?=\p{L}+o\s+yo\b)(?!(?:como|pero|cuando|todo|algo|tanto|mismo|solo|sólo|creo|pienso|sé)\b)/iu,
    /\b(?:quedé|quedamos|he quedado|hemos quedado)\s+(?:con\s+[^,.]+?\s+)?en\s+que\s+(?:yo\s+|nosotros\s+)?/i,
    /\b(?:yo\s+)?me\s+aseguro\s+(?:de\s+)?(?:que\s+)?/i,
    /\byo\s+(?:te\s+|os\s+|le\s+|les\s+|lo\s+|la\s+)?(?=(?:llevo|traigo|recojo|pago|compro|llamo|hago|preparo|reservo|invito|busco|paso|mando|envío|devuelvo|escribo|arreglo|cocino|limpio|saco|pongo|friego|aviso|confirmo|gestiono|organizo|miro|reviso)\b)/i,
    /\b(?:yo\s+)?me\s+(?:ocupo|encargo|hago\s+cargo)\s*(?:yo\s+)?(?:de\s+)?/i,
    /\b(?:déjamelo|déjamela|déjalo|dejádmelo)\s+(?:a\s+mí)?\s*[,:]?\s*/i,
    /\b(?:yo\s+)?me\s+encargo\s+(?:de\s+)?/i,
    /\bdéjame\s+(?!pensar\b|ver\b)/i,
    // "Mañana llevo los papeles": the present for the future; the day words are Spanish alone.
    /^(?:mañana|luego|después|ahora|hoy|esta\s+(?:tarde|noche)|el\s+(?:lunes|martes|miércoles|jueves|viernes|sábado|domingo)|en\s+cuanto\s+pueda)\s*,?\s+(?:yo\s+)?(?:(?:le|te|os|les|se)\s+(?:lo|la|los|las)?\s*)?(?=\p{L}+o\b)(?!(?:tengo|estoy|soy|empiezo|acabo|termino|entro|trabajo|puedo|quiero|necesito|creo|sé|pienso|vuelvo|salgo|llego|libro|ceno|como|almuerzo|desayuno|duermo|voy)\b)/iu,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^(?:yo\s+)?(?:puedo|podemos)\s+(?!no\b)(?!.*(?:\?\s*$|(?<![\p{L}])(?:no|nunca)(?![\p{L}])))/iu,
  ],
  // The future read from the ending alone, in this language's phrases only.
  ownPromise: [
    /(?<![\p{L}])(?=\p{L}+(?:aremos|eremos|iremos)\b)/iu,
    // "Le llevo los papeles": the present for the future, with its pronoun.
    /^(?:yo\s+)?le\s+(?=\p{L}+o\b)(?!(?:tengo|estoy|soy|empiezo|acabo|termino|entro|trabajo|puedo|quiero|necesito|creo|sé|pienso|vuelvo|salgo|llego|libro|ceno|como|almuerzo|desayuno|duermo|voy)\b)/iu,
    /(?<![\p{L}])(?=\p{L}+(?:aré|eré|iré)\b)/iu,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:dile|diles|decidle|dígale|avísale|avisa|pregúntale|pregunta)\b/i,
  task: [
    /\b(?:tengo|tenemos|tienes|tenéis)\s+que\s+/i,
    /\b(?:me\s+toca|nos\s+toca|toca)\s+(?=\p{L}+(?:ar|er|ir)\b)/iu,
    /^(?:acuérdate|acordaos|recuerda|recordad)\s+(?:de\s+|que\s+)?/i,
    /\b(?:necesito|necesitamos|debo|debemos|debería|deberíamos)\s+/i,
    /\b(?:hay|habría|habrá)\s+que\s+/i,
    /\bharía\s+falta\s+/i,
    /\b(?:recuérdame|recordarme|acuérdate de)\s+(?:que\s+)?/i,
    /\bno\s+(?:me\s+dejes\s+|te\s+)?olvid(?:es|ar|e)\s+(?:de\s+)?/i,
    /^(?:tarea|pendiente|recordatorio)\s*[:,-]\s*/i,
  ],
  // A note opening on the infinitive ("Comprar pan"): this language's phrases only.
  infinitive: /^(?!(?:lugar|hogar|azúcar|altar|particular|familiar|similar|popular|regular|militar|titular|ayer|mujer|taller|poder|placer|cualquier|alfiler|mar|par|ser|bar|señor|mayor|mejor|peor|menor|por|amor|favor|color|calor|dolor|doctor|motor|interior|exterior|anterior|posterior|superior)$)\p{L}{3,}(?:ar|er|ir|arse|erse|irse|arlo|erlo|irlo|arla|arle|arles)$/u,
  clitic: /(?:selo|sela|selos|selas|melo|mela|noslo|le|les|lo|la|los|las|me|nos|os|se)$/u,
  imperative: `transfiere transfiera transferid ingresa ingrese ingresad abona abone deposita deposite liquida salda llama llamar envía enviar manda mandar compra comprar paga pagar reserva reservar pide pedir escribe escribir
pregunta preguntar recoge recoger cancela cancelar revisa revisar confirma confirmar prepara preparar contesta contestar
trae traer lleva llevar limpiar arreglar firmar renovar devolver buscar sacar
di dile decid avisa avisad manda recuerda pasa pasad pon poned haz haced saca mira revisa apunta anota
devuelve llamad comprad pedid escribid pregunta preguntad
llame mande envíe compre pague reserve pida escriba pregunte recoja cancele revise confirme prepare traiga lleve
saque ponga haga diga avise`,
  idea: /^(?:te apetece|os apetece|le apetece|te animas a|os animáis a|quieres que)\b|^(?:qué te parece si|qué tal (?:un|una)\b|qué os parece si|por qué no \p{L}+(?:amos|emos|imos)\b|y si|qué tal si|quizás podríamos|podríamos|podría|sería (?:bueno|genial|mejor|chulo)|idea\b)|(?<!\b(?:any|no|ni|geen|keine|aucune|nessuna|ho|nenhuma|faço)\s+)\bidea\b/iu,
  question: /^(?:a|de|en|con|para|por|desde|hasta)\s+(?:qué|quién|quiénes|cuándo|dónde|cuál|cuáles|cuánto|cuánta)\b|^no (?:sé|estoy segur[oa] de),? si\b|^(?:sabes|sabéis|sabe usted|tienes|tenéis|tiene usted|puedes|podéis|podrías|podría usted|has|habéis|quieres|queréis|te acuerdas|os acordáis|vienes|venís|estás|estáis|conoces|hay alguien|alguien sabe)\b(?!\s+que\b)|(?:,\s*|\s)(?:verdad|no|cierto|vale|eh)\s*[.?]?$|^(?:¿|podemos|quién|qué|cuándo|dónde|por qué|cómo|cuál)\b|^me pregunto\b/i,
  // Case matters: a capital after "a" is a place ("vamos a Ovar", where Portuguese goes too).
  plan: /^(?:[Vv]oy|[Vv]amos)\s+a\s+(?:\p{Lu}|(?:cenar|comer|almorzar|desayunar|viajar|salir|dormir|descansar|pasear|estar|quedarnos|quedar|ir|tomar\s+algo|pasar\s+(?:el|la|las|los)\s+(?:fin|[Nn]avidad|verano|semana|puente|vacaciones))\b)/u,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:siempre|cada (?:día|semana|mañana|noche)|todos los días|normalmente|a menudo|nunca)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:navidad|navidades|nochebuena|nochevieja|semana santa|reyes|año nuevo|puente|fin de año|pascua|san juan|todos los santos|día festivo|festivo)(?![\p{L}])/iu,
  fact: /\b(?:dijo|dice|contó|comentó|voy|vamos|vas|van|salgo|salimos|vuelvo|volvemos|llego|llegamos|se\s+muda|nos\s+mudamos|es|son|era|está|están|tiene|tienen|cuesta|vive|empieza|termina|abre|cierra|vence|cumpleaños|cita|código|contraseña|número|dirección|se llama)\b/i,
  urgent: /\b(?:urgente|ya mismo|inmediatamente|cuanto antes|lo antes posible)\b/i,
  soon: /\b(?:hoy|esta noche|esta tarde|esta mañana|ahora)\b/i,
  evening: /\b(?:cena|cenar|mesa|restaurante|reserva\w*|recoger|cine|concierto|fiesta|esta noche|copas)\b/i,
  morning: /\b(?:desayuno|desayunar|de la mañana|por la mañana)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: 'de la tarde|de la noche|por la tarde|por la noche|esta noche',
    am: 'de la mañana|por la mañana|de la madrugada',
    forms: [
      ['(?:a|hasta|antes de|desde|sobre|hacia|para) las? {H} y media', (h) => [h, 30]],
      ['(?:a|hasta|antes de|desde|sobre|hacia|para) las? {H} y cuarto', (h) => [h, 15]],
      ['(?:a|hasta|antes de|desde|sobre|hacia|para) las? {H} menos cuarto', (h) => [before(h), 45]],
      ['(?:a|hasta|antes de|desde|sobre|hacia|para) las? {H} y {M}', (h, m) => [h, m]],
      ['(?:a|hasta|antes de|desde|sobre|hacia|para) las? {H}(?: en punto)?', (h) => [h, 0]],
      ['a mediodía', () => [12, 0]],
    ],
  }),
  empty: ['un segundo', 'un segundito', 'un momentito', 'espera un momento', 'espera un segundo', 'dame un segundo', 'dame un momento', 'espera', 'espérate', 'un momento por favor', 'buen día', 'buenas tardes', 'buen fin de semana', 'que vaya bien', 'que te vaya bien', 'puede ser', 'quizás', 'a lo mejor', 'vale vale entendido', 'claro gracias', 'ah vale', 'ah bueno', 'ah ok', 'vale perfecto', 'vale perfecto gracias', 'perfecto gracias', 'gracias guapa', 'gracias guapo', 'mil gracias', 'muchísimas gracias', 'de nada', 'nada nada', 'olvídalo', 'déjalo', 'da igual', 'qué va', 'ya ya', 'sí sí', 'no no', 'vaya', 'madre mía', 'hombre claro', 'hombre', 'buenas', 'hola', 'buenos días', 'buenas noches', 'hasta mañana', 'nos vemos', 'exacto', 'eso', 'eso sí', 'ya veo', 'entiendo', 'entendido', 'qué bien', 'genial gracias', 'uf', 'bueno nada', 'vale', 'vale vale', 'bueno', 'bueno vale', 'vale gracias', 'de acuerdo', 'claro', 'claro que sí', 'perfecto', 'genial',
    'un momento', 'espera', 'espera un momento', 'no sé', 'no lo sé', 'gracias', 'muchas gracias', 'hasta luego', 'adiós',
    'venga', 'vale venga', 'ya está', 'sin problema', 'no pasa nada', 'oye', 'pues nada', 'eso es', 'ok vale'],
  light: `el la los las un una unos unas y o pero yo tú él ella nosotros vosotros ellos me te se nos le les lo mi tu su
es soy eres somos son era está estoy están ha he hay de del a al en con por para que qué no sí ya muy bien bueno
vale claro perfecto genial momento espera sé gracias muchas hasta luego adiós venga pues nada eso ok acuerdo problema pasa oye
eh ah ajá mmm guapa guapo mil muchísimas nada olvídalo igual va vaya madre mía hombre buenas hola vemos exacto veo entiendo entendido uf`,
};
