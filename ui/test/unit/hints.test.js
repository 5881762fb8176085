// The advice and the texts to paste must name exactly what the owner has to run or configure.
import { describe, expect, test } from 'vitest';
import { execFileSync } from 'node:child_process';
import { hintFor, agentConfigs, micInstall, shellQuote } from '../../src/hints.js';

const ODD = "/home/o'brien/my apps/pellomar-mcp";

describe('hints for errors', () => {
  test.each([
    'could not load the speech models: /usr/local/share/pellomar/Models/silero_vad.onnx: no such file',
    'could not load the speech models: /opt/p/Models/sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/joiner.int8.onnx: cannot be read or is empty',
    'could not load the speech models: out of memory',
  ])('%s: the native side\'s command, as it gave it', (error) => {
    const fetchModels = "'/home/o b/src/pellomar/scripts/fetch-models' '/home/o b/src/pellomar/Models'";
    expect(hintFor(error, { fetchModels })).toMatchObject({ title: 'The speech models are missing', command: fetchModels });
    // The page never makes a command up from the folder in the error.
    expect(hintFor(error).command).toBeUndefined();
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
