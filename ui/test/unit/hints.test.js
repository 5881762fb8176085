// The advice and the texts to paste must name exactly what the owner has to run or configure.
import { describe, expect, test } from 'vitest';
import { execFileSync } from 'node:child_process';
import { hintFor, errorKind, agentConfigs, micInstall, shellQuote } from '../../src/page/hints.js';

const ODD = "/home/o'brien/my apps/pellomar-mcp";

describe('hints for errors', () => {
  test('missing models: the native side\'s command, as it gave it', () => {
    const fetchModels = "'/home/o b/src/pellomar/scripts/fetch-models' '/home/o b/src/pellomar/Models'";
    expect(hintFor('models', { fetchModels })).toMatchObject({ title: 'The speech models are missing', command: fetchModels });
    // The page never makes a command up.
    expect(hintFor('models').command).toBeUndefined();
    expect(hintFor('models').text).not.toMatch(/this command/);
  });

  test.each([
    ['microphone', 'The microphone could not be opened', /plugged in/],
    ['sound_file', 'A sound file could not be read', /format pellomar does not read/],
    ['autostart', 'Open at login could not be changed', /~\/\.config\/autostart/],
  ])('%s: a hint, no command', (kind, title, text) => {
    const hint = hintFor(kind, { fetchModels: 'pellomar-fetch-models' });
    expect(hint.title).toBe(title);
    expect(hint.text).toMatch(text);
    expect(hint.command).toBeUndefined();
  });

  test.each(['other', 'unheard-of', undefined])('an error of kind %s has no hint', (kind) => {
    expect(hintFor(kind)).toBeNull();
  });

  test('the kind is the one the native side named, whatever the wording', () => {
    for (const kind of ['models', 'microphone', 'sound_file', 'autostart', 'other']) expect(errorKind(kind)).toBe(kind);
    for (const kind of [undefined, null, 3, 'Models', 'model', {}]) expect(errorKind(kind)).toBe('other');
  });
});

describe('texts to paste', () => {
  test('a path with a quote and a space survives the shell', () => {
    const out = execFileSync('/bin/sh', ['-c', `printf %s ${shellQuote(ODD)}`]).toString();
    expect(out).toBe(ODD);
  });

  // Quoted only when the shell would read it otherwise: expansions, globs, spaces, nothing.
  test.each([
    ['/usr/bin/pellomar-mcp', false], ['a-b_c.d/e:f,g@h%i+j=k', false],
    ['', true], ['a b', true], ['~/x', true], ['$HOME', true], ['*', true], ['-', false], ["it's", true],
  ])('%j reaches the shell whole, quoted: %s', (word, quoted) => {
    expect(shellQuote(word) !== word).toBe(quoted);
    expect(execFileSync('/bin/sh', ['-c', `printf '[%s]' ${shellQuote(word)}`]).toString()).toBe(`[${word}]`);
  });

  test('every host configuration names the exact path', () => {
    const configs = Object.fromEntries(agentConfigs(ODD).map((c) => [c.id, c.text]));
    expect(JSON.parse(configs.json)).toEqual({ mcpServers: { pellomar: { command: ODD } } });
    expect(JSON.parse(configs.vscode)).toEqual({ servers: { pellomar: { type: 'stdio', command: ODD } } });
    expect(configs['claude-code']).toBe(`claude mcp add --scope user pellomar -- ${shellQuote(ODD)}`);
    expect(configs.codex).toBe(`[mcp_servers.pellomar]\ncommand = ${JSON.stringify(ODD)}`);
  });

  test('the demo\'s configurations point the server at the demo\'s data home', () => {
    const home = "/tmp/pellomar-demo.x y'z/data";
    const configs = Object.fromEntries(agentConfigs(ODD, { XDG_DATA_HOME: home }).map((c) => [c.id, c.text]));
    expect(JSON.parse(configs.json)).toEqual({ mcpServers: { pellomar: { command: ODD, env: { XDG_DATA_HOME: home } } } });
    expect(JSON.parse(configs.vscode).servers.pellomar.env).toEqual({ XDG_DATA_HOME: home });
    expect(configs.codex).toBe(`[mcp_servers.pellomar]\ncommand = ${JSON.stringify(ODD)}\nenv = { XDG_DATA_HOME = ${JSON.stringify(home)} }`);
    // The shell hands claude the variable whole.
    const args = configs['claude-code'].replace(/^claude /, '');
    const out = execFileSync('/bin/sh', ['-c', `printf '%s\\n' ${args}`]).toString().split('\n');
    expect(out.slice(0, 7)).toEqual(['mcp', 'add', '--scope', 'user', '-e', `XDG_DATA_HOME=${home}`, 'pellomar']);
  });

  test.each([
    ['/usr/share/pellomar/mic/pellomar-microphone.conf', '/usr/share/pellomar/mic/install --restart'],
    ['/usr/share/pellomar/mic/', '/usr/share/pellomar/mic/install --restart'],
  ])('the owner-only microphone from %s', (path, command) => {
    expect(micInstall(path)).toBe(command);
  });
});
