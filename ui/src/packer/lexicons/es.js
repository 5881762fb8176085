// Spanish: what a thought is, its fillers, and clock times in words ("a las cinco y media").
import { clockFinder, before } from '../clock.js';

const HOURS = { una: 1, dos: 2, tres: 3, cuatro: 4, cinco: 5, seis: 6, siete: 7, ocho: 8, nueve: 9, diez: 10, once: 11, doce: 12 };
const MINUTES = { cinco: 5, diez: 10, quince: 15, veinte: 20, 'veinticinco': 25, treinta: 30, 'cuarenta y cinco': 45 };

export default {
  code: 'es',
  chrono: 'es',
  lead: /^(?:(?:y|pero|pues|bueno|entonces|además|vale|oye)\b,?\s+|nota\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:he|hemos)\s+(?:decidido|elegido|acordado)\s+(?:que\s+)?/i },
    { re: /\b(?:decidimos|decidí|acordamos)\s+(?:que\s+)?/i },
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
    /(?<!\b(?:si|se)\s+)\b(?:voy|vamos)\s+a\s+(?!ver\b)/i,
    /\b(?:quedé|quedamos|he quedado|hemos quedado)\s+(?:con\s+[^,.]+?\s+)?en\s+que\s+(?:yo\s+|nosotros\s+)?/i,
    /\b(?:yo\s+)?me\s+aseguro\s+(?:de\s+)?(?:que\s+)?/i,
    /\byo\s+(?=(?:llevo|traigo|recojo|pago|compro|llamo|hago|preparo|reservo|invito|busco)\b)/i,
    /(?<![\p{L}])(?=\p{L}+(?:aré|eré|iré)\b)/iu,
    /\b(?:yo\s+)?me\s+encargo\s+(?:de\s+)?/i,
    /\bdéjame\s+(?!pensar\b|ver\b)/i,
  ],
  task: [
    /\b(?:tengo|tenemos)\s+que\s+/i,
    /\b(?:necesito|necesitamos|debo|debemos|debería|deberíamos)\s+/i,
    /\bhay\s+que\s+/i,
    /\b(?:recuérdame|recordarme|acuérdate de)\s+(?:que\s+)?/i,
    /\bno\s+(?:me\s+dejes\s+|te\s+)?olvid(?:es|ar|e)\s+(?:de\s+)?/i,
    /^(?:tarea|pendiente|recordatorio)\s*[:,-]\s*/i,
  ],
  imperative: `llama llamar envía enviar manda mandar compra comprar paga pagar reserva reservar pide pedir escribe escribir
pregunta preguntar recoge recoger cancela cancelar revisa revisar confirma confirmar prepara preparar contesta contestar
trae traer lleva llevar limpiar arreglar firmar renovar devolver buscar sacar`,
  idea: /^(?:qué te parece si|qué os parece si|por qué no \p{L}+(?:amos|emos|imos)\b|y si|qué tal si|quizás podríamos|podríamos|podría|sería (?:bueno|genial|mejor|chulo)|idea\b)|\bidea\b/iu,
  question: /^(?:¿|deberíamos|debemos|podemos|quién|qué|cuándo|dónde|por qué|cómo|cuál)\b|^me pregunto\b/i,
  fact: /\b(?:es|son|era|está|están|tiene|tienen|cuesta|vive|empieza|termina|abre|cierra|vence|cumpleaños|cita|código|contraseña|número|dirección|se llama)\b/i,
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
      ['a las? {H} y media', (h) => [h, 30]],
      ['a las? {H} y cuarto', (h) => [h, 15]],
      ['a las? {H} menos cuarto', (h) => [before(h), 45]],
      ['a las? {H} y {M}', (h, m) => [h, m]],
      ['a las? {H}(?: en punto)?', (h) => [h, 0]],
      ['a mediodía', () => [12, 0]],
    ],
  }),
  empty: ['vale', 'vale vale', 'bueno', 'bueno vale', 'vale gracias', 'de acuerdo', 'claro', 'claro que sí', 'perfecto', 'genial',
    'un momento', 'espera', 'espera un momento', 'no sé', 'no lo sé', 'gracias', 'muchas gracias', 'hasta luego', 'adiós',
    'venga', 'vale venga', 'ya está', 'sin problema', 'no pasa nada', 'oye', 'pues nada', 'eso es', 'ok vale'],
  light: `el la los las un una unos unas y o pero yo tú él ella nosotros vosotros ellos me te se nos le les lo mi tu su
es soy eres somos son era está estoy están ha he hay de del a al en con por para que qué no sí ya muy bien bueno
vale claro perfecto genial momento espera sé gracias muchas hasta luego adiós venga pues nada eso ok acuerdo problema pasa oye
eh ah ajá mmm`,
};
