// Portuguese, of Portugal and Brazil: what a thought is, its fillers, and clock times in words.
import { clockFinder, before } from '../clock.js';

const HOURS = { uma: 1, duas: 2, três: 3, tres: 3, quatro: 4, cinco: 5, seis: 6, sete: 7, oito: 8, nove: 9, dez: 10, onze: 11, doze: 12 };
const MINUTES = { cinco: 5, dez: 10, quinze: 15, vinte: 20, trinta: 30, 'quarenta e cinco': 45 };

export default {
  code: 'pt',
  chrono: 'pt',
  lead: /^(?:(?:e|mas|então|entao|bem|pois|olha|ok|por favor|fica combinado|está combinado|tá combinado|combinado)\b,?\s+|nota\s*[:,-]\s*)+/i,
  decision: [
    { re: /\b(?:eu\s+)?(?:decidi|decidimos|escolhemos|escolhi|combinamos|combinámos|resolvemos|optámos\s+por|optamos\s+por|optei\s+por|decidimo-nos\s+por|ficou\s+decidido)\s*(?:que\s+)?/i },
    // "Ficámos com a casa da praia", "vamos ficar com o azul".
    { re: /\b(?:ficámos|ficamos|fiquei|vamos\s+ficar|vou\s+ficar)\s+com\s+(?=(?:o|a|os|as|um|uma|este|esta|esse|essa|aquele|aquela)\b)/i },
    { re: /\b(?:está decidido|a decisão é)\s*[:,]?\s*(?:que\s+)?/i },
  ],
  promiseTo: /\b(?:eu\s+)?(?:prometi|disse|garanti)\s+(?:a|à|ao|pra|para\s+a|para\s+o|para)\s+(.+?)\s+que\s+/i,
  promise: [
    // The future's endings no other language's word has: "arrumarei", "resolverei" ("-erei" is also a German noun's).
    /(?<![\p{L}])(?=\p{L}+(?:arei|irei)\b)/iu,
    // Vouching for it and coming back to someone: "conta comigo", "depois te dou uma resposta", "eu te aviso".
    /\b(?:(?:pode[s]?|podem)\s+contar|conta|contem)\s+comigo\b[,:]?\s*(?:para\s+|pra\s+)?/i,
    /\b(?:depois|já|logo|amanhã|mais\s+tarde)\s+(?:eu\s+)?(?:te|lhe|vos)\s+(?:digo|falo|aviso|dou\s+(?:uma\s+)?(?:resposta|notícias)|respondo|ligo|confirmo)\b[,:]?\s*/i,
    /\beu\s+(?:te|lhe|vos)\s+(?:aviso|digo|dou\s+(?:uma\s+)?(?:resposta|notícias)|respondo|confirmo)\b[,:]?\s*/i,
    /\b(?:aviso-te|digo-te|respondo-te|ligo-te)\b[,:]?\s*/i,
    /\b(?:eu\s+)?(?:te\s+|lhe\s+)?(?:prometo|prometi|prometemos)\s+(?:que\s+)?/i,
    // "Vou ligar", "vamos te mandar": going to with a verb; "vamos para casa" is going.
    /(?<!\b(?:se|si)\s+)\b(?:vou|vamos)\s+(?:(?:te|lhe|lhes|vos|já|logo|hoje|amanhã|então|depois|mesmo|ainda|agora|sim)\s+)*(?!ver\b)(?=\p{L}+(?:ar|er|ir|or|ôr)(?:-\p{L}+)?\b)/iu,
    /\b(?:eu\s+)?(?:te\s+|lhe\s+|vos\s+)?(?:juro|juramos)\s*,?\s*(?:que\s+)?/i,
    // Having said so: "disse que levava a sobremesa", "disse que ia buscar".
    /(?<![\p{L}])(?:(?:[Ee]u\s+)?[Dd]isse|[Dd]issemos)\s+(?:\p{L}+\s+)?que\s+(?:eu\s+)?(?:(?:te|lhe|lhes|vos)\s+)?(?=\p{Ll}*(?:aria|eria|iria|ava|ia)(?![\p{L}]))(?!(?:estava|era|tinha|havia|seria|haveria|ia\s+(?:chover|ser|estar)|podia|queria|sabia|achava|gostava|preferia)(?![\p{L}]))/u,
    /(?:^|(?<=\b(?:amanhã|logo|hoje|depois|já|agora|eu|mais\s+tarde)\s*,?\s+))(?:te|lhe|vos|lhes)\s+(?=\p{L}+o\b)(?!(?:quiero|quero|amo|adoro|odio|extraño|conozco|conheço|creo|acho|pido|peço|pregunto|pergunto|necesito|preciso|veo|vejo|voglio|conosco|credo|chiedo|penso|capisco|entiendo|entendo|echo|sinto|siento|digo\s+que|odeio)\b)/iu,
    /\b(?:\p{L}+o-(?:te|lhe|lhes|vos))\b(?<!(?:quero|amo|peço|pergunto)-(?:te|lhe|lhes|vos))/iu,
    /\b(?:deixa comigo|pode deixar|eu trato disso|eu resolvo)\s*[,:]?\s*/i,
    /\bdeixa-me\s+(?!pensar\b|ver\b)/i,
    // "Amanhã levo os papéis": the present for the future; the day words are Portuguese alone.
    /^(?:amanhã|logo\s+à\s+(?:tarde|noite)|logo|depois|hoje|mais\s+tarde|à\s+(?:tarde|noite)|no\s+(?:sábado|domingo)|na\s+(?:segunda|terça|quarta|quinta|sexta))\s*,?\s+(?:eu\s+)?(?:(?:te|lhe|vos|lhes)\s+)?(?=\p{L}+o(?:-(?:te|lhe|lhes|vos|o|a|os|as))?(?![\p{L}]))(?!(?:tenho|estou|sou|trabalho|posso|quero|preciso|acho|sei|penso|volto|saio|chego|janto|almoço|durmo|vou)(?![\p{L}]))/iu,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^(?:eu\s+)?(?:posso|podemos)\s+(?!não(?![\p{L}]))(?!.*(?:\?\s*$|(?<![\p{L}])(?:não|nunca)(?![\p{L}])))/iu,
    /\beu\s+(?:trato|cuido|me\s+encarrego|me\s+ocupo)\s+(?:de|do|da|dos|das|disso)?\s*/i,
    /\b(?:eu\s+)?(?:garanto|asseguro)(?:-te|-lhe)?\s+(?:que\s+)?/i,
    /\beu\s+(?:te\s+|lhe\s+|vos\s+|o\s+|a\s+)?(?=(?:ligo|levo|trago|pago|compro|faço|passo|busco|mando|envio|devolvo|resolvo|arrumo|limpo|preparo|reservo|marco|cozinho|lavo|arranjo|conserto|escrevo|respondo|trato|cuido|vejo\s+isso|verifico|confirmo|aviso|apanho|recolho|ajudo)(?![\p{L}]))/iu,
    /(?<![\p{L}])(?=(?:\p{L}+o)\s+eu(?![\p{L}]))(?!(?:acho|sei|penso|creio|gosto|quero|como|também|não|porque|isso|disso)\s)/iu,
  ],
  // The future read from the ending alone, in this language's phrases only.
  ownPromise: [
    /(?<![\p{L}])(?=\p{L}+(?:aremos|eremos|iremos)\b)/iu,
    /(?<![\p{L}])(?=\p{L}+erei\b)/iu,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:diz|diga|diz-lhe|avisa|avise|pergunta|pergunte)\b/i,
  task: [
    /\b(?:eu\s+)?(?:tenho|temos|tens|têm)\s+(?:que|de)\s+/i,
    /^(?:há|é preciso|é necessário|era preciso|seria preciso|convinha)\s+(?:que\s+)?(?=\p{L}+(?:ar|er|ir)\b)/iu,
    /\b(?:eu\s+)?(?:preciso|precisamos)\s+(?:de\s+)?/i,
    /\b(?:devo|devemos|deveria|deveríamos)\s+/i,
    /\b(?:lembra-me|me lembra|me lembre|lembre-me|lembrar-me)\s+(?:de\s+)?/i,
    /\bnão\s+(?:me\s+deixes?\s+|deixa\s+eu\s+|te\s+|se\s+)?esque(?:cer|ças|ça)\s+(?:de\s+)?/i,
    /\b(?:lembra-te|lembre-se|lembra|lembrem-se)\s+(?:de\s+|que\s+)/i,
    /^(?:tarefa|lembrete|a fazer)\s*[:,-]\s*/i,
  ],
  // A note opening on the infinitive ("Reservar mesa"): this language's phrases only.
  infinitive: /^(?!(?:lugar|mulher|qualquer|colher|par|mar|bar|ser|jantar|almoçar|particular|familiar|popular|militar|talher|prazer|poder|dever|saber)$)\p{L}{3,}(?:ar|er|ir)(?:-(?:lhe|lhes|me|te|o|a|os|as|nos|se))?$/u,
  clitic: /-(?:lhe|lhes|me|te|o|a|os|as|nos|se|lo|la|los|las)$/u,
  imperative: `transfere transfira transferi deposita deposite faz faça salda liquida liga ligar manda mandar envia enviar compra comprar paga pagar reserva reservar marca marcar pede pedir
escreve escrever pergunta perguntar busca buscar cancela cancelar verifica verificar confirma confirmar prepara preparar
responde responder traz trazer leva levar limpar consertar arranjar assinar renovar devolver apanhar
ligue mande envie compre pague reserve peça escreva pergunte traga leve faça diga avise marque apanha tira põe arruma`,
  idea: /^(?:apetece-te|apetece-vos|te apetece|estás a fim de|bora)\b|^(?:o que achas de|o que você acha de|por ?que não \p{L}+(?:amos|emos|imos)\b|e se|que tal|talvez pudéssemos|podíamos|poderíamos|podia|seria (?:bom|giro|legal|ótimo|melhor)|ideia\b)|(?<!\b(?:any|no|ni|geen|keine|aucune|nessuna|ho|nenhuma|faço)\s+)\bideia\b/iu,
  question: /^(?:a|de|em|com|para|por|até)\s+(?:que\s+horas|quem|qual|quais|quando|quanto|quantos|onde)(?![\p{L}])|^não (?:sei|tenho a certeza),? se\b|^(?:já\s+|ainda\s+não\s+|não\s+)?\p{L}{2,}(?:aste|este|iste)(?![\p{L}])|^(?:sabes|sabe|você sabe|tu sabes|vocês sabem|tens|tu tens|você tem|podes|você pode|podias|poderias|consegues|você consegue|lembras-te|te lembras|você lembra|viste|você viu|alguém sabe)\b(?!\s+(?:que|de)\b)|(?:,\s*|\s)(?:né|não é|certo|não|pois não|ok)\s*[.?]?$|^(?:será que|devemos|deveríamos|podemos|quem|o que|quando|onde|por que|porque|porquê|como|qual|quais)\b|^pergunto-me\b/i,
  plan: /^(?:vou|vamos)\s+(?:(?:almoçar|jantar|comer|viajar|sair|passear|dormir|descansar|ficar|ir|estar|tomar\s+um\s+café|passar\s+(?:o|a|os|as)\s+(?:fim|natal|páscoa|verão|férias|semana|dia))\b|(?:para|pra|ao|à|no|na|de|em)\s)/iu,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /(?<![\p{L}])(?:sempre|todos os dias|cada (?:dia|semana)|normalmente|muitas vezes|nunca)(?![\p{L}])/iu,
  holiday: /(?<![\p{L}])(?:natal|páscoa|pascoa|carnaval|ano novo|passagem de ano|réveillon|reveillon|santos populares|são joão|sao joao|dia de reis|feriado|ponte)(?![\p{L}])/iu,
  fact: /\b(?:disse|diz|contou|vou|vamos|vai|vão|parto|partimos|volto|voltamos|muda-se|mudamo-nos|é|são|era|está|estão|tem|têm|custa|mora|vive|começa|termina|abre|fecha|vence|aniversário|consulta|código|senha|número|morada|endereço|chama-se)(?![\p{L}])/iu,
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
      ['(?:às|à|pelas|pela|até às|antes das|depois das|a partir das) {H}(?: ?h| horas?)? e meia', (h) => [h, 30]],
      ['(?:às|à|pelas|pela|até às|antes das|depois das|a partir das) {H}(?: ?h| horas?)? e um quarto', (h) => [h, 15]],
      ['(?:às|à|pelas|pela|até às|antes das|depois das|a partir das) {H}(?: ?h| horas?)? e {M}', (h, m) => [h, m]],
      ['(?:às|à|pelas|pela|até às|antes das|depois das|a partir das) {H}(?: ?h| horas?)?(?: ?{M})?', (h, m) => [h, m]],
      ['(?:ao|à)s? meio-dia', () => [12, 0]],
    ],
  }),
  empty: ['um momento', 'só um momento', 'um segundo', 'só um segundo', 'só um segundinho', 'espera aí', 'espera um bocadinho', 'peraí', 'um minutinho', 'dá-me um segundo', 'boa tarde', 'tenha um bom dia', 'bom fim de semana', 'pode ser', 'sim pode ser', 'sim sim pode ser', 'talvez', 'se calhar', 'claro obrigada', 'claro obrigado', 'ah tá', 'ah tá bom', 'ah tá bom obrigado', 'ah tá bom obrigada', 'tá bom obrigado', 'tá bom obrigada', 'ah ok', 'ah pronto', 'sim sim', 'não não', 'obrigadão', 'de nada', 'esquece', 'deixa pra lá', 'deixa lá', 'tanto faz', 'nossa', 'caramba', 'poxa', 'olá', 'oi', 'bom dia', 'boa tarde', 'boa noite', 'até amanhã', 'até já', 'exato', 'exatamente', 'percebi', 'entendi', 'ótimo', 'perfeito', 'fixe obrigado', 'que bom', 'boa', 'ah sim', 'pois', 'pois pois', 'pois é', 'pois claro', 'tá bom', 'ta bom', 'está bem', 'tá', 'beleza', 'tudo bem', 'tudo certo', 'ok obrigado', 'obrigado', 'obrigada',
    'muito obrigado', 'espera', 'espera aí', 'um momento', 'só um momento', 'não sei', 'sei lá', 'até logo', 'tchau', 'valeu',
    'certo', 'pronto', 'combinado', 'claro', 'fixe', 'ok pronto'],
  light: `o a os as um uma e ou mas eu tu você ele ela nós vocês eles elas me te se nos lhe meu minha é sou são era está
estou tá tem de do da dos das em no na com por para pra que não sim já muito bem bom beleza tudo certo ok obrigado
obrigada espera aí momento só sei lá até logo tchau valeu pronto combinado claro fixe
hum ah pois obrigadão nada esquece deixa pra faz nossa caramba poxa olá oi exato exatamente percebi entendi ótimo perfeito bom boa sim`,
};
