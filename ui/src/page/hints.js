// Plain advice for the errors the owner can do something about, and the configuration texts
// that connect an agent host to pellomar-mcp.

// A word the shell reads as it stands goes unquoted, as the native side writes its commands.
export const shellQuote = (s) => (/^[A-Za-z0-9_@%+=:,./-]+$/.test(String(s)) ? String(s) : `'${String(s).replace(/'/g, `'\\''`)}'`);

// The kinds of error the native side names with each {"type": "error"}; the page tells errors
// apart by these alone, never by their wording.
export const ERROR_KINDS = ['models', 'microphone', 'sound_file', 'autostart', 'enrollment', 'other'];

// The kind of an error message, "other" when it names none the page knows.
export const errorKind = (kind) => (ERROR_KINDS.includes(kind) ? kind : 'other');

// {title, text, command?} for an error of that kind, or null when there is nothing to add to
// it. fetchModels is the command the native side gives for fetching the models: the page does
// not guess where the program lives.
export function hintFor(kind, { fetchModels = '' } = {}) {
  switch (kind) {
    case 'microphone':
      return {
        title: 'The microphone could not be opened',
        text: 'No microphone could be opened. Check that one is plugged in and not muted, that it is chosen as the input in the sound settings, and that the sound server (PipeWire or PulseAudio) is running. Then turn listening on again.',
      };
    case 'models':
      return {
        title: 'The speech models are missing',
        text: `pellomar needs its speech models to listen, and they are missing or damaged. Fetch them once${fetchModels ? ' with this command in a terminal' : ''} (it downloads about half a gigabyte), then restart pellomar. The inbox, agents and reminders work meanwhile.`,
        ...(fetchModels ? { command: fetchModels } : {}),
      };
    case 'sound_file':
      return { title: 'A sound file could not be read', text: 'That sound file could not be opened: it may be missing or in a format pellomar does not read.' };
    case 'autostart':
      return { title: 'Open at login could not be changed', text: 'The start-up entry in ~/.config/autostart could not be changed. Check that the folder is writable.' };
    default:
      return null;
  }
}

// Ready-to-paste set-ups for common agent hosts, each with the exact path of pellomar-mcp.
// `env`, when given, is what the server's environment must hold (the demo's data home).
export function agentConfigs(path, env = null) {
  const json = (o) => JSON.stringify(o, null, 2);
  const withEnv = (o) => (env ? { ...o, env } : o);
  const vars = env ? Object.entries(env) : [];
  return [
    {
      id: 'json',
      name: 'Claude Desktop, Cursor, Gemini CLI',
      where: 'Add to the host\'s MCP settings file (for example ~/.cursor/mcp.json or ~/.gemini/settings.json):',
      text: json({ mcpServers: { pellomar: withEnv({ command: path }) } }),
    },
    {
      id: 'claude-code',
      name: 'Claude Code',
      where: 'Run once in a terminal:',
      text: `claude mcp add --scope user${vars.map(([k, v]) => ` -e ${shellQuote(`${k}=${v}`)}`).join('')} pellomar -- ${shellQuote(path)}`,
    },
    {
      id: 'vscode',
      name: 'VS Code',
      where: 'Add to .vscode/mcp.json, or to the user MCP configuration:',
      text: json({ servers: { pellomar: withEnv({ type: 'stdio', command: path }) } }),
    },
    {
      id: 'codex',
      name: 'Codex CLI',
      where: 'Add to ~/.codex/config.toml:',
      text: `[mcp_servers.pellomar]\ncommand = ${JSON.stringify(path)}${vars.length ? `\nenv = { ${vars.map(([k, v]) => `${k} = ${JSON.stringify(v)}`).join(', ')} }` : ''}`,
    },
  ];
}

// How to put the owner-only microphone into the audio server: the app names the device's config
// fragment (or its folder), which ships beside its own install command.
export function micInstall(path) {
  const dir = /\.conf$/.test(path) ? path.replace(/\/[^/]*$/, '') : path.replace(/\/+$/, '');
  return `${shellQuote(`${dir}/install`)} --restart`;
}
