// The extension's tasks, with a stand-in for the editor's API: what each
// task runs and which problem matchers read its output.
'use strict';
const assert = require('assert');
const Module = require('module');
const path = require('path');

class ProcessExecution { constructor(process, args) { Object.assign(this, { process, args }); } }
class ShellExecution { constructor(commandLine, options) { Object.assign(this, { commandLine, options }); } }
class Task {
    constructor(definition, scope, name, source, execution, problemMatchers) {
        Object.assign(this, { definition, scope, name, source, execution, problemMatchers });
    }
}
let provider;
let settings = {};
const vscode = {
    ProcessExecution, ShellExecution, Task,
    TaskScope: { Workspace: 2 },
    TaskGroup: { Build: 'build' },
    TaskRevealKind: { Silent: 2 },
    workspace: { getConfiguration: () => ({ get: (key) => settings[key] }) },
    tasks: { registerTaskProvider: (type, p) => { assert.strictEqual(type, 'tamrel'); provider = p; return {}; } },
};
const load = Module._load;
Module._load = function (request, ...rest) { return request === 'vscode' ? vscode : load.call(this, request, ...rest); };
const extension = require(path.join(__dirname, '..', 'extension.js'));
const packageJson = require(path.join(__dirname, '..', 'package.json'));

extension.activate({ subscriptions: [] });
const byAction = (tasks) => Object.fromEntries(tasks.map((t) => [t.definition.action, t]));

settings = { runPath: '/opt/tamrel/tamrel-run' };
let tasks = byAction(provider.provideTasks());
assert.deepStrictEqual(Object.keys(tasks).sort(), ['check', 'check-strict', 'run']);
assert.deepStrictEqual(tasks.check.execution, new ProcessExecution('/opt/tamrel/tamrel-run', ['--check', '${file}']));
assert.deepStrictEqual(tasks['check-strict'].execution.args, ['--check', '--strict', '${file}']);
if (process.platform !== 'win32') assert.deepStrictEqual(tasks.run.execution.args, ['--vars', '--input', '${file}']);
// The check tasks' matchers are the ones the package declares.
const declared = packageJson.contributes.problemMatchers.map((m) => `$${m.name}`);
for (const action of ['check', 'check-strict']) assert.deepStrictEqual(tasks[action].problemMatchers, declared);

// The matchers read tamrel-run --check's lines.
const [errors, notes] = packageJson.contributes.problemMatchers;
const error = new RegExp(errors.pattern.regexp).exec("Scripts/mine.txt:6:6: error: Label 'nowhere' not found, check the script");
assert.deepStrictEqual([error[1], error[2], error[3], error[4]],
                       ['Scripts/mine.txt', '6', '6', "Label 'nowhere' not found, check the script"]);
assert.strictEqual(new RegExp(errors.pattern.regexp).exec('a.txt:1:1: note: writes the client\'s memory'), null);
const note = new RegExp(notes.pattern.regexp).exec('C:\\Scripts\\a.txt:2:3: note: ends the program whose window is titled "x"');
assert.deepStrictEqual([note[1], note[2], note[3]], ['C:\\Scripts\\a.txt', '2', '3']);

// Without the setting the runner is looked up on the path; on Windows the
// run task starts the simulated client first, in cmd.
settings = {};
assert.strictEqual(byAction(provider.provideTasks()).check.execution.process, 'tamrel-run');
const windowsRun = extension.commandOf('run', { get: () => undefined }, 'win32');
assert.match(windowsRun.shell, /^start "" "clientsim\.exe" && .* && "tamrel-run" --vars --input "\$\{file\}"$/);
assert.strictEqual(provider.resolveTask({ definition: { type: 'other' } }), undefined);
assert.strictEqual(provider.resolveTask({ definition: { type: 'tamrel', action: 'check' } }).execution.args[0], '--check');
console.log('task tests passed');
