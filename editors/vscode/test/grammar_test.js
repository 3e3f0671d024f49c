// The generated TextMate grammar under vscode-textmate: the tokens of each
// line of a few scripts against an expected file (the same files the
// editor's own tokenizer is tested against), and every command word and
// reserved word of the engine's tables.
//
// usage: node grammar_test.js [GRAMMAR.json]  (default: build/vscode/syntaxes/tamrel.tmLanguage.json)
// Exits 77 (skipped) when the node packages are not installed, unless
// TAMREL_REQUIRE_NODE_TESTS is set.
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.resolve(__dirname, '..', '..', '..');
const grammarPath = path.resolve(process.argv[2] || path.join(root, 'build', 'vscode', 'syntaxes', 'tamrel.tmLanguage.json'));

let vsctm, oniguruma;
try {
    vsctm = require('vscode-textmate');
    oniguruma = require('vscode-oniguruma');
} catch (e) {
    console.error('vscode-textmate or vscode-oniguruma missing: run npm ci in editors/vscode');
    process.exit(process.env.TAMREL_REQUIRE_NODE_TESTS ? 1 : 77);
}

// The most specific scope of a token, as the kind names of the expected files.
const KINDS = [
    ['keyword.control.command.', 'command'],
    ['variable.other.', 'var'],
    ['support.variable.reserved.', 'reserved'],
    ['entity.name.label.', 'label'],
    ['comment.', 'comment'],
    ['constant.numeric.', 'number'],
    ['string.quoted.', 'quoted'],
];
function kindOf(scopes) {
    for (let i = scopes.length - 1; i >= 0; --i)
        for (const [prefix, kind] of KINDS) if (scopes[i].startsWith(prefix)) return kind;
    return null;
}

// Script files are Windows-1251 text; lines end with CR LF, CR or LF.
function scriptLines(file) {
    const text = new TextDecoder('windows-1251').decode(fs.readFileSync(file));
    const lines = text.split(/\r\n|\r|\n/);
    if (lines[lines.length - 1] === '') lines.pop();
    return lines;
}

async function loadGrammar() {
    const wasm = fs.readFileSync(path.join(path.dirname(require.resolve('vscode-oniguruma')), 'onig.wasm'));
    await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
    const registry = new vsctm.Registry({
        onigLib: Promise.resolve({
            createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
            createOnigString: (s) => new oniguruma.OnigString(s),
        }),
        loadGrammar: async (scopeName) =>
            scopeName === 'source.tamrel' ? vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath) : null,
    });
    return registry.loadGrammar('source.tamrel');
}

// "kind:text" of each coloured token of a line, tab-separated.
function lineTokens(grammar, line) {
    const { tokens } = grammar.tokenizeLine(line, vsctm.INITIAL);
    const out = [];
    for (const t of tokens) {
        const kind = kindOf(t.scopes);
        if (kind) out.push(`${kind}:${line.slice(t.startIndex, t.endIndex)}`);
    }
    return out.join('\t');
}

// The words of a `std::string_view` table in a header of the engine.
function tableWords(header, table) {
    const text = fs.readFileSync(path.join(root, header), 'utf8');
    const start = text.indexOf(`${table} = {`);
    if (start < 0) throw new Error(`${table} not found in ${header}`);
    const body = text.slice(start, text.indexOf('};', start));
    return [...body.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
}

const failures = [];
function expectEqual(got, want, what) {
    if (got !== want) failures.push(`${what}\n    want: ${JSON.stringify(want)}\n    got:  ${JSON.stringify(got)}`);
}

(async () => {
    const grammar = await loadGrammar();
    const cases = [
        ['examples/demo.txt', 'demo'],
        ['examples/character.txt', 'character'],
        ['examples/keys.txt', 'keys'],
        ['editors/vscode/test/scripts/edges.txt', 'edges'],
    ];
    for (const [script, name] of cases) {
        const expected = fs.readFileSync(path.join(__dirname, 'expected', `${name}.tokens`), 'utf8').split('\n');
        expected.pop();
        const lines = scriptLines(path.join(root, script));
        expectEqual(lines.length, expected.length, `${script}: number of lines`);
        lines.forEach((line, i) => expectEqual(lineTokens(grammar, line), expected[i], `${script}:${i + 1}: ${line}`));
    }

    // Every command word the run dispatches is a command in the grammar, in
    // any letter case. ":" and showwindow stand in the table without a
    // handler: the run does not know them as commands.
    const noHandler = new Set([':', 'showwindow']);
    const commands = tableWords('src/engine/command_table.h', 'CommandTable');
    expectEqual(commands.length, 63, 'command words read from the table');
    for (const word of commands) {
        if (noHandler.has(word)) continue;
        for (const written of [word, word.toUpperCase()])
            expectEqual(lineTokens(grammar, `${written} 1`).split('\t')[0], `command:${written}`, `command ${written}`);
    }
    expectEqual(lineTokens(grammar, 'showwindow 1'), 'number:1', 'showwindow is no command');
    const reserved = tableWords('src/values/reserved_words.h', 'ReservedWords');
    expectEqual(reserved.length, 56, 'reserved words read from the table');
    for (const word of reserved) expectEqual(lineTokens(grammar, `say ${word}`), `command:say\treserved:${word}`, `reserved ${word}`);

    if (failures.length) {
        console.error(failures.join('\n'));
        console.error(`${failures.length} failures`);
        process.exit(1);
    }
    console.log('grammar tests passed');
})().catch((e) => {
    console.error(e);
    process.exit(1);
});
