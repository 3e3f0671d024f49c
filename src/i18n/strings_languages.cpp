// Texts that used to be fixed in one language: the review of a script that
// reaches outside the game, the settings-file and start-up failures, the
// caption of the "Default" language box and the cursor coordinates.
#include "i18n/messages.h"

namespace tamrel {

// Holds n 116–139, directly above the main window's last short captions at 113–115. 116–118 are
// the review dialog's warning and buttons; 119 is a line prefix and 120–128 are reasons, each
// ending where a name or value follows. 136 plus a slot plus 137, and 138 plus a procedure name
// plus 139, build two sentences, so 136 and 138 keep a trailing space and 137 and 139 a leading
// one; 129 likewise ends in a space before a file name.
const StringEntry kEnglishLanguageStrings[] = {
    {116, "This script reaches outside the game. Run it only if you trust where it came from."},
    {117, "Run"}, {118, "Cancel"}, {119, "Line "},
    {120, "runs a program: "}, {121, "runs a program known only at run time: "},
    {122, "ends the program whose window is titled "},
    {123, "ends a program whose window title is known only at run time: "},
    {124, "writes a file named only at run time: "}, {125, "reads a file named only at run time: "},
    {126, "writes a file outside the program's folder: "}, {127, "reads a file outside the program's folder: "},
    {128, "writes the client's memory: "},
    {129, "Cannot write the settings file "}, {130, "The main window could not be created."},
    {131, "Info"}, {132, "a."}, {133, "r."}, {134, "Please report this problem to the developers."},
    {135, "Procedures file, line "},
    {136, "start_script: slot "},
    {137, " was not started: its script, or a procedure of the procedures file that it calls, reaches outside the game and has not been reviewed on this computer. Start it once with its Start button or its hotkey to review it."},
    {138, "call: the procedure "},
    {139, " of the procedures file reaches outside the game and has not been reviewed on this computer. Start the script again with its Start button or its hotkey to review it."},
    {0, nullptr},
};

// Russian mirror; because a name goes between the two parts of 136/137 and of 138/139, each part
// keeps its space at the join exactly as in English, or the words run together.
const StringEntry kRussianLanguageStrings[] = {
    {116, "Этот скрипт действует за пределами игры. Запускайте его, только если доверяете его источнику."},
    {117, "Запустить"}, {118, "Отмена"}, {119, "Строка "},
    {120, "запускает программу: "}, {121, "запускает программу, известную только при выполнении: "},
    {122, "закрывает программу с заголовком окна "},
    {123, "закрывает программу, заголовок окна которой известен только при выполнении: "},
    {124, "записывает файл, имя которого известно только при выполнении: "},
    {125, "читает файл, имя которого известно только при выполнении: "},
    {126, "записывает файл вне папки программы: "}, {127, "читает файл вне папки программы: "},
    {128, "записывает в память клиента: "},
    {129, "Не удалось записать файл настроек "}, {130, "Не удалось создать главное окно."},
    {131, "Информация"}, {132, "а."}, {133, "о."}, {134, "Пожалуйста, сообщите об этой ошибке разработчикам."},
    {135, "Файл процедур, строка "},
    {136, "start_script: скрипт "},
    {137, " не запущен: он или вызываемая им процедура из файла процедур действует за пределами игры и ещё не проверен на этом компьютере. Запустите его один раз кнопкой Start или его горячей клавишей, чтобы проверить."},
    {138, "call: процедура "},
    {139, " из файла процедур действует за пределами игры и ещё не проверена на этом компьютере. Запустите скрипт снова кнопкой Start или его горячей клавишей, чтобы проверить её."},
    {0, nullptr},
};

// Portuguese mirror, read only when the base is 3000; as in the other two blocks, the word Start
// in 137 and 139 is left untranslated.
const StringEntry kPortugueseLanguageStrings[] = {
    {116, "Este script age fora do jogo. Execute-o somente se confiar na sua origem."},
    {117, "Executar"}, {118, "Cancelar"}, {119, "Linha "},
    {120, "executa um programa: "}, {121, "executa um programa conhecido só durante a execução: "},
    {122, "encerra o programa cuja janela tem o título "},
    {123, "encerra um programa cujo título de janela só é conhecido durante a execução: "},
    {124, "grava um arquivo cujo nome só é conhecido durante a execução: "},
    {125, "lê um arquivo cujo nome só é conhecido durante a execução: "},
    {126, "grava um arquivo fora da pasta do programa: "}, {127, "lê um arquivo fora da pasta do programa: "},
    {128, "grava na memória do cliente: "},
    {129, "Não foi possível gravar o arquivo de configurações "},
    {130, "Não foi possível criar a janela principal."},
    {131, "Informação"}, {132, "a."}, {133, "r."},
    {134, "Por favor, informe este problema aos desenvolvedores."},
    {135, "Arquivo de procedimentos, linha "},
    {136, "start_script: o script "},
    {137, " não foi iniciado: ele, ou um procedimento do arquivo de procedimentos que ele chama, age fora do jogo e ainda não foi revisado neste computador. Inicie-o uma vez com o botão Start ou a sua tecla de atalho para revisá-lo."},
    {138, "call: o procedimento "},
    {139, " do arquivo de procedimentos age fora do jogo e ainda não foi revisado neste computador. Inicie o script de novo com o botão Start ou a sua tecla de atalho para revisá-lo."},
    {0, nullptr},
};

}  // namespace tamrel
