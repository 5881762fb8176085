// The advice and the texts to paste must name exactly what the owner has to run or configure.
import { describe, expect, test } from 'vitest';
import { execFileSync } from 'node:child_process';
import { hintFor, agentConfigs, micInstall, shellQuote } from '../../src/hints.js';

const ODD = "/home/o'brien/my apps/pellomar-mcp";

describe('hints for errors', () => {
  test.each([
    ['could not load the speech models: /usr/local/share/pellomar/Models/silero_vad.onnx: no such file', "scripts/fetch-models '/usr/local/share/pellomar/Models'"],
    ['could not load the speech models: /opt/p/Models/sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/joiner.int8.onnx: cannot be read or is empty', "scripts/fetch-models '/opt/p/Models'"],
    ['could not load the speech models: /srv/m/nemo_en_titanet_small.onnx: the speaker model could not be loaded', "scripts/fetch-models '/srv/m'"],
    ['could not load the speech models: out of memory', 'scripts/fetch-models'],
  ])('%s', (error, command) => {
    expect(hintFor(error).command).toBe(command);
  });

  test.each(['no access to the microphone', 'the microphone did not start: device busy'])('%s: a hint, no command', (error) => {
    const hint = hintFor(error);
    expect(hint.text).toMatch(/microphone/);
    expect(hint.command).toBeUndefined();
  });

  test('an error of no known kind has no hint', () => {
    expect(hintFor('something else')).toBeNull();
  });
});

describe('texts to paste', () => {
  test('a path with a quote and a space survives the shell', () => {
    const out = execFileSync('/bin/sh', ['-c', `printf %s ${shellQuote(ODD)}`]).toString();
    expect(out).toBe(ODD);
  });

  test('every host configuration names the exact path', () => {
    const configs = Object.fromEntries(agentConfigs(ODD).map((c) => [c.id, c.text]));
    expect(JSON.parse(configs.json)).toEqual({ mcpServers: { pellomar: { command: ODD } } });
    expect(JSON.parse(configs.vscode)).toEqual({ servers: { pellomar: { type: 'stdio', command: ODD } } });
    expect(configs['claude-code']).toBe(`claude mcp add --scope user pellomar -- ${shellQuote(ODD)}`);
    expect(configs.codex).toBe(`[mcp_servers.pellomar]\ncommand = ${JSON.stringify(ODD)}`);
  });

  test.each([
    ['/usr/share/pellomar/mic/pellomar-microphone.conf', "'/usr/share/pellomar/mic/install' --restart"],
    ['/usr/share/pellomar/mic/', "'/usr/share/pellomar/mic/install' --restart"],
  ])('the owner-only microphone from %s', (path, command) => {
    expect(micInstall(path)).toBe(command);
  });
});
