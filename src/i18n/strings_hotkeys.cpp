// The texts of the hotkeys and the clicker in the three languages.
#include "i18n/messages.h"

namespace tamrel {

// Holds click types at 316–319, hotkey action names at 600–626 and the hotkey and clicker dialogs'
// texts at 630–649; 316–319 end just below the side tools' 320, so a new click type needs a free
// number elsewhere. This is the third row loaded, so its numbers win over any later row that
// reuses them. 645 ends in a colon and space, ready for text joined after it, and 632 names the
// Ctrl+B shortcut inside its text.
const StringEntry kEnglishHotkeyStrings[] = {
    {316, "Double left"}, {317, "Double right"}, {318, "Left click"}, {319, "Right click"},
    {600, "Print Screen"}, {601, "Start Script"}, {602, "Record Macros"}, {603, "Stop Record"},
    {604, "Play Macros"}, {605, "Show Names"}, {606, "Auto Move 1"}, {607, "Button 1"}, {608, "Button 2"},
    {609, "Button 3"}, {610, "Button 4"}, {611, "Button 5"}, {612, "Macros"}, {613, "Tamrel <-> UO"},
    {614, "Auto Move 2"}, {615, "Auto Move 3"}, {616, "Set AutoMove 1"}, {617, "Set AutoMove 2"},
    {618, "Set AutoMove 3"}, {619, "Pause Script"}, {620, "Char Params"}, {621, "Lock all Scripts"},
    {622, "Copy ConsoleText"}, {623, "Transparency"}, {624, "Pathfinding"}, {625, "Criminal Actions"},
    {626, "Always run"},
    {630, "Select click type"}, {631, "Set correct interval (in milliseconds)"},
    {632, "Set! For other window: (Ctrl+B)"}, {633, "System error: script not created."},
    {634, "Error reading memory"}, {635, "Edit HotKeys"}, {636, "Apply"}, {637, "Close"}, {638, "Shift"},
    {639, "Alt"}, {640, "Ctrl"}, {641, "Start"}, {642, "ms"}, {643, "Count"}, {644, "BS"},
    {645, "This feature comes with a later version: "}, {646, "Enable HotKeys"}, {647, "Key"},
    {648, "Mouse"}, {649, "Show Names"},
    {0, nullptr},
};

// Russian mirror; 613, the modifier names 638–640 and 644 stay in Latin letters in every block, so
// only the other captions differ. A number missing here is answered with the English entry by
// text(), so a gap shows English rather than a bare number.
const StringEntry kRussianHotkeyStrings[] = {
    {316, "Двойной левый"}, {317, "Двойной правый"}, {318, "Левый клик"}, {319, "Правый клик"},
    {600, "Снимок экрана"}, {601, "Старт скрипта"}, {602, "Запись макроса"}, {603, "Стоп записи"},
    {604, "Воспроизвести макрос"}, {605, "Показать имена"}, {606, "Автоперенос 1"}, {607, "Кнопка 1"},
    {608, "Кнопка 2"}, {609, "Кнопка 3"}, {610, "Кнопка 4"}, {611, "Кнопка 5"}, {612, "Макросы"},
    {613, "Tamrel <-> UO"}, {614, "Автоперенос 2"}, {615, "Автоперенос 3"}, {616, "Задать автоперенос 1"},
    {617, "Задать автоперенос 2"}, {618, "Задать автоперенос 3"}, {619, "Пауза скрипта"},
    {620, "Параметры персонажа"}, {621, "Привязать все скрипты"}, {622, "Копировать текст консоли"},
    {623, "Прозрачность"}, {624, "Поиск пути"}, {625, "Криминальные действия"}, {626, "Всегда бежать"},
    {630, "Выберите тип клика"}, {631, "Задайте правильный интервал (в миллисекундах)"},
    {632, "Установлено! Для другого окна: (Ctrl+B)"}, {633, "Системная ошибка: скрипт не создан."},
    {634, "Ошибка чтения памяти"}, {635, "Горячие клавиши"}, {636, "Применить"}, {637, "Закрыть"},
    {638, "Shift"}, {639, "Alt"}, {640, "Ctrl"}, {641, "Старт"}, {642, "мс"}, {643, "Кол-во"},
    {644, "BS"}, {645, "Эта функция появится в следующей версии: "}, {646, "Включить горячие клавиши"},
    {647, "Клавиша"}, {648, "Мышь"}, {649, "Показать имена"},
    {0, nullptr},
};

// Portuguese mirror read only for base 3000; 632 must keep Ctrl+B and 645 its closing colon and
// space for the same reasons as in English, and 642 keeps the same unit text as the English block.
const StringEntry kPortugueseHotkeyStrings[] = {
    {316, "Duplo esquerdo"}, {317, "Duplo direito"}, {318, "Clique esquerdo"}, {319, "Clique direito"},
    {600, "Captura de tela"}, {601, "Iniciar script"}, {602, "Gravar macro"}, {603, "Parar gravação"},
    {604, "Tocar macro"}, {605, "Mostrar nomes"}, {606, "Mover auto 1"}, {607, "Botão 1"}, {608, "Botão 2"},
    {609, "Botão 3"}, {610, "Botão 4"}, {611, "Botão 5"}, {612, "Macros"}, {613, "Tamrel <-> UO"},
    {614, "Mover auto 2"}, {615, "Mover auto 3"}, {616, "Definir mover 1"}, {617, "Definir mover 2"},
    {618, "Definir mover 3"}, {619, "Pausar script"}, {620, "Parâmetros"}, {621, "Prender scripts"},
    {622, "Copiar console"}, {623, "Transparência"}, {624, "Busca de caminho"}, {625, "Ações criminosas"},
    {626, "Sempre correr"},
    {630, "Selecione o tipo de clique"}, {631, "Defina um intervalo correto (em milissegundos)"},
    {632, "Definido! Para outra janela: (Ctrl+B)"}, {633, "Erro do sistema: script não criado."},
    {634, "Erro ao ler a memória"}, {635, "Editar teclas"}, {636, "Aplicar"}, {637, "Fechar"},
    {638, "Shift"}, {639, "Alt"}, {640, "Ctrl"}, {641, "Iniciar"}, {642, "ms"},
    {643, "Quant."}, {644, "BS"}, {645, "Este recurso virá numa versão futura: "},
    {646, "Ativar teclas de atalho"}, {647, "Tecla"}, {648, "Mouse"}, {649, "Mostrar nomes"},
    {0, nullptr},
};

}  // namespace tamrel
