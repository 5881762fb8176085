// Portuguese, of Portugal and Brazil: what a thought is, its fillers, and clock times in words.
import { clockFinder, before } from '../clock.js';

const HOURS = { uma: 1, duas: 2, três: 3, tres: 3, quatro: 4, cinco: 5, seis: 6, sete: 7, oito: 8, nove: 9, dez: 10, onze: 11, doze: 12 };
const MINUTES = { cinco: 5, dez: 10, quinze: 15, vinte: 20, trinta: 30, 'quarenta e cinco': 45 };

export default {
  code: 'pt',
  chrono: 'pt',
  lead: /^(?:(?:e|mas|então|entao|bem|pois|olha|ok|fica combinado|está combinado|tá combinado|combinado)\b,?\s+|nota\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:eu\s+)?(?:decidi|decidimos|escolhemos|combinamos|resolvemos)\s+(?:que\s+)?/i },
    { re: /\b(?:está decidido|a decisão é)\s*[:,]?\s*(?:que\s+)?/i },
  ],
  promiseTo: /\b(?:eu\s+)?(?:prometi|disse|garanti)\s+(?:a|à|ao|pra|para\s+a|para\s+o|para)\s+(.+?)\s+que\s+/i,
  promise: [
    // Vouching for it and coming back to someone: "conta comigo", "depois te dou uma resposta", "eu te aviso".
    /\b(?:(?:pode[s]?|podem)\s+contar|conta|contem)\s+comigo\b[,:]?\s*(?:para\s+|pra\s+)?/i,
    /\b(?:depois|já|logo|amanhã|mais\s+tarde)\s+(?:eu\s+)?(?:te|lhe|vos)\s+(?:digo|falo|aviso|dou\s+(?:uma\s+)?(?:resposta|notícias)|respondo|ligo|confirmo)\b[,:]?\s*/i,
    /\beu\s+(?:te|lhe|vos)\s+(?:aviso|digo|dou\s+(?:uma\s+)?(?:resposta|notícias)|respondo|confirmo)\b[,:]?\s*/i,
    /\b(?:aviso-te|digo-te|respondo-te|ligo-te)\b[,:]?\s*/i,
    /\b(?:eu\s+)?(?:te\s+|lhe\s+)?(?:prometo|prometi|prometemos)\s+(?:que\s+)?/i,
    /(?<!\b(?:se|si)\s+)\b(?:vou|vamos)\s+(?!ver\b)/i,
    /(?<![\p{L}])(?=\p{L}+(?:arei|erei|irei)\b)/iu,
    /\b(?:deixa comigo|pode deixar|eu trato disso|eu resolvo)\s*[,:]?\s*/i,
    /\bdeixa-me\s+(?!pensar\b|ver\b)/i,
    /\beu\s+(?:trato|cuido|me\s+encarrego|me\s+ocupo)\s+(?:de|do|da|dos|das|disso)?\s*/i,
    /\b(?:eu\s+)?(?:garanto|asseguro)(?:-te|-lhe)?\s+(?:que\s+)?/i,
    /\beu\s+(?=(?:ligo|levo|trago|pago|compro|faço|passo|busco|mando|envio|devolvo|resolvo)(?![\p{L}]))/iu,
  ],
  task: [
    /\b(?:eu\s+)?(?:tenho|temos)\s+(?:que|de)\s+/i,
    /\b(?:eu\s+)?(?:preciso|precisamos)\s+(?:de\s+)?/i,
    /\b(?:devo|devemos|deveria|deveríamos)\s+/i,
    /\b(?:lembra-me|me lembra|me lembre|lembre-me|lembrar-me)\s+(?:de\s+)?/i,
    /\bnão\s+(?:me\s+deixes?\s+|deixa\s+eu\s+|te\s+|se\s+)?esque(?:cer|ças|ça)\s+(?:de\s+)?/i,
    /\b(?:lembra-te|lembre-se|lembra|lembrem-se)\s+(?:de\s+|que\s+)/i,
    /^(?:tarefa|lembrete|a fazer)\s*[:,-]\s*/i,
  ],
  imperative: `liga ligar manda mandar envia enviar compra comprar paga pagar reserva reservar marca marcar pede pedir
escreve escrever pergunta perguntar busca buscar cancela cancelar verifica verificar confirma confirmar prepara preparar
responde responder traz trazer leva levar limpar consertar arranjar assinar renovar devolver apanhar`,
  idea: /^(?:o que achas de|o que você acha de|por ?que não \p{L}+(?:amos|emos|imos)\b|e se|que tal|talvez pudéssemos|podíamos|poderíamos|podia|seria (?:bom|giro|legal|ótimo|melhor)|ideia\b)|\bideia\b/iu,
  question: /^(?:será que|devemos|deveríamos|podemos|quem|o que|quando|onde|por que|porque|porquê|como|qual|quais)\b|^pergunto-me\b/i,
  fact: /\b(?:é|são|era|está|estão|tem|têm|custa|mora|vive|começa|termina|abre|fecha|vence|aniversário|consulta|código|senha|número|morada|endereço|chama-se)(?![\p{L}])/iu,
  urgent: /\b(?:urgente|já|imediatamente|o quanto antes|o mais rápido possível)\b/i,
  soon: /\b(?:hoje|hoje à noite|esta noite|agora)\b/i,
  evening: /\b(?:jantar|jantamos|mesa|restaurante|reserva\w*|buscar|apanhar|cinema|concerto|festa|hoje à noite|esta noite)\b/i,
  morning: /\b(?:pequeno-almoço|café da manhã|de manhã|da manhã)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: 'da tarde|da noite|à tarde|à noite|de noite',
    am: 'da manhã|de manhã|da madrugada',
    forms: [
      ['(?:às|à|pelas|pela) {H}(?: ?h| horas?)? e meia', (h) => [h, 30]],
      ['(?:às|à|pelas|pela) {H}(?: ?h| horas?)? e um quarto', (h) => [h, 15]],
      ['(?:às|à|pelas|pela) {H}(?: ?h| horas?)? e {M}', (h, m) => [h, m]],
      ['(?:às|à|pelas|pela) {H}(?: ?h| horas?)?(?: ?{M})?', (h, m) => [h, m]],
      ['(?:ao|à)s? meio-dia', () => [12, 0]],
    ],
  }),
  empty: ['pois', 'pois pois', 'pois é', 'pois claro', 'tá bom', 'ta bom', 'está bem', 'tá', 'beleza', 'tudo bem', 'tudo certo', 'ok obrigado', 'obrigado', 'obrigada',
    'muito obrigado', 'espera', 'espera aí', 'um momento', 'só um momento', 'não sei', 'sei lá', 'até logo', 'tchau', 'valeu',
    'certo', 'pronto', 'combinado', 'claro', 'fixe', 'ok pronto'],
  light: `o a os as um uma e ou mas eu tu você ele ela nós vocês eles elas me te se nos lhe meu minha é sou são era está
estou tá tem de do da dos das em no na com por para pra que não sim já muito bem bom beleza tudo certo ok obrigado
obrigada espera aí momento só sei lá até logo tchau valeu pronto combinado claro fixe
hum ah pois`,
};
