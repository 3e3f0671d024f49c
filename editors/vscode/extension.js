// The tasks of Tamrel scripts: check the open file with tamrel-run --check
// (with --strict), and run it against the simulated desktop.
const vscode = require('vscode');

const TYPE = 'tamrel';

// What each action runs; `file` stays ${file} so that the task works on the
// file that is open when it starts.
function commandOf(action, config, platform) {
    const run = config.get('runPath') || 'tamrel-run';
    switch (action) {
        case 'check':
            return { label: 'check the open script', run, args: ['--check', '${file}'], matchers: ['$tamrel', '$tamrel-notes'] };
        case 'check-strict':
            return { label: 'check the open script (strict)', run, args: ['--check', '--strict', '${file}'],
                     matchers: ['$tamrel', '$tamrel-notes'] };
        case 'run':
            // On Linux tamrel-run runs against its simulated desktop; on
            // Windows it needs the simulated client's window, started first.
            if (platform === 'win32') {
                const sim = config.get('clientsimPath') || 'clientsim.exe';
                return { label: 'run the open script against the simulated client', shell:
                         `start "" "${sim}" && ping -n 3 127.0.0.1 >NUL && "${run}" --vars --input "\${file}"`, matchers: [] };
            }
            return { label: 'run the open script against the simulated desktop', run,
                     args: ['--vars', '--input', '${file}'], matchers: [] };
        default:
            return undefined;
    }
}

function makeTask(definition, config, platform) {
    const c = commandOf(definition.action, config, platform);
    if (!c) return undefined;
    // The Windows line is cmd's, whatever shell the user's terminal runs.
    const execution = c.shell !== undefined
        ? new vscode.ShellExecution(c.shell, { executable: 'cmd.exe', shellArgs: ['/d', '/c'] })
        : new vscode.ProcessExecution(c.run, c.args);
    const task = new vscode.Task(definition, vscode.TaskScope.Workspace, c.label, 'tamrel', execution, c.matchers);
    if (definition.action !== 'run') task.group = vscode.TaskGroup.Build;
    task.presentationOptions = { reveal: vscode.TaskRevealKind.Silent, clear: true };
    return task;
}

function activate(context) {
    const provider = {
        provideTasks() {
            const config = vscode.workspace.getConfiguration('tamrel');
            return ['check', 'check-strict', 'run'].map((action) => makeTask({ type: TYPE, action }, config, process.platform));
        },
        resolveTask(task) {
            if (!task.definition || task.definition.type !== TYPE) return undefined;
            return makeTask(task.definition, vscode.workspace.getConfiguration('tamrel'), process.platform);
        },
    };
    context.subscriptions.push(vscode.tasks.registerTaskProvider(TYPE, provider));
}

function deactivate() {}

module.exports = { activate, deactivate, commandOf };
