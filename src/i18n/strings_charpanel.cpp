// The texts of the character panel and the object and target lists in the
// three languages.
#include "i18n/messages.h"

namespace tamrel {

// Holds n 200–259 and 434–436; order inside the array is free, since Load only walks it to the {0,
// nullptr} terminator, which must stay last or the walk runs past the end. Entry 434 is a
// file-dialog filter of caption and pattern fields split by '|', so a translation may change only
// the captions; 248 keeps a tab before its shortcut, and 250 and 251 end in a space because more
// text is joined after them.
const StringEntry kEnglishCharPanelStrings[] = {
    {434, "Table files (*.tbl)|*.tbl|All files (*.*)|*.*"}, {435, "Load table..."}, {436, "Save table as..."},
    {200, "Char parameters"}, {201, "Name"}, {202, "Hits/Str"}, {203, "Mana/Int"}, {204, "Stam/Dex"},
    {205, "Gold"}, {206, "Weight/Str"}, {207, "Armor"}, {208, "Position"}, {209, "Direction"},
    {210, "Last object"}, {211, "Last target"}, {212, "Last spell"}, {213, "Last skill"}, {214, "Skills"},
    {215, "Hits"}, {216, "Mana"}, {217, "Stam"}, {218, "Armor"}, {219, "Weight"}, {220, "Gold"},
    {221, "Coords"}, {222, "Drink timer"}, {223, "Last Object"}, {224, "Last Target"}, {225, "Add"},
    {226, "Delete"}, {227, "Open table"}, {228, "Save table"}, {229, "Clear"}, {230, "Drink delay, s"},
    {231, "Countdown"}, {232, "UO properties"}, {233, "Show names"}, {234, "Transparency"},
    {235, "Criminal actions"}, {236, "Pathfinding"}, {237, "Always run"}, {238, "Char parameters of..."},
    {239, "Active script"}, {240, "Upper client window"}, {241, "This program's window"},
    {242, "On a memory read error..."}, {243, "Stop the script"}, {244, "Pause the script"},
    {245, "Show a message"}, {246, "Show numbers in hexadecimal"},
    {247, "Open the char parameters on startup"}, {248, "Char parameters\tCtrl+P"},
    {249, "No commas: the lists are stored comma-separated."}, {250, "The table was not loaded: "},
    {251, "The table was not saved: "}, {252, "Calibrate"},
    {253, "Calibration is not needed from client version 2.0.3 on."},
    {254, "Calibration failed: the client's memory could not be read."}, {255, "Variables"}, {256, "No."},
    {257, "ID"}, {258, "Description"}, {259, "Skill"},
    {0, nullptr},
};

// Russian block, read for base 2000, base 0 and any base other than 1000 or 3000. Its numbers must
// match the English block; a number left out here is answered from English by text(), not shown as
// its digits. The texts are returned byte for byte, so they must stay UTF-8, and 434's '|' fields
// and 248's tab must survive translation just as in English.
const StringEntry kRussianCharPanelStrings[] = {
    {434, "Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*"}, {435, "Загрузить таблицу..."},
    {436, "Сохранить таблицу как..."}, {200, "Параметры персонажа"}, {201, "Имя"}, {202, "Жизнь/Сила"},
    {203, "Мана/Интеллект"}, {204, "Выносл./Ловкость"}, {205, "Золото"}, {206, "Вес/Сила"}, {207, "Броня"},
    {208, "Координаты"}, {209, "Направление"}, {210, "Последний объект"}, {211, "Последняя цель"},
    {212, "Последнее заклинание"}, {213, "Последнее умение"}, {214, "Умения"}, {215, "Жизнь"}, {216, "Мана"},
    {217, "Выносл."}, {218, "Броня"}, {219, "Вес"}, {220, "Золото"}, {221, "Координаты"},
    {222, "Таймер зелья"}, {223, "Последние объекты"}, {224, "Последние цели"}, {225, "Добавить"},
    {226, "Удалить"}, {227, "Открыть таблицу"}, {228, "Сохранить таблицу"}, {229, "Очистить"},
    {230, "Задержка зелья, с"}, {231, "Отсчёт"}, {232, "Свойства UO"}, {233, "Показать имена"},
    {234, "Прозрачность"}, {235, "Криминальные действия"}, {236, "Поиск пути"}, {237, "Всегда бежать"},
    {238, "Параметры персонажа из..."}, {239, "Активного скрипта"}, {240, "Верхнего окна клиента"},
    {241, "Окна этой программы"}, {242, "При ошибке чтения памяти..."}, {243, "Остановить скрипт"},
    {244, "Приостановить скрипт"}, {245, "Показать сообщение"}, {246, "Показывать числа в шестнадцатеричном виде"},
    {247, "Открывать параметры персонажа при запуске"}, {248, "Параметры персонажа\tCtrl+P"},
    {249, "Без запятых: списки хранятся через запятую."}, {250, "Таблица не загружена: "},
    {251, "Таблица не сохранена: "}, {252, "Калибровать"},
    {253, "Калибровка не нужна начиная с версии клиента 2.0.3."},
    {254, "Калибровка не удалась: память клиента не читается."}, {255, "Переменные"}, {256, "№"},
    {257, "ID"}, {258, "Описание"}, {259, "Умение"},
    {0, nullptr},
};

// Portuguese block, read only when the base is exactly 3000; a number added to the English block
// alone would show its English text here. As in the other blocks, the trailing spaces of 250 and
// 251 and the tab in 248 are part of the text.
const StringEntry kPortugueseCharPanelStrings[] = {
    {434, "Tabelas (*.tbl)|*.tbl|Todos os arquivos (*.*)|*.*"}, {435, "Carregar tabela..."},
    {436, "Salvar tabela como..."}, {200, "Parâmetros do personagem"}, {201, "Nome"}, {202, "Vida/Força"},
    {203, "Mana/Int"}, {204, "Vigor/Destreza"}, {205, "Ouro"}, {206, "Peso/Força"}, {207, "Armadura"},
    {208, "Posição"}, {209, "Direção"}, {210, "Último objeto"}, {211, "Último alvo"}, {212, "Última magia"},
    {213, "Última perícia"}, {214, "Perícias"}, {215, "Vida"}, {216, "Mana"}, {217, "Vigor"},
    {218, "Armadura"}, {219, "Peso"}, {220, "Ouro"}, {221, "Coordenadas"}, {222, "Tempo da poção"},
    {223, "Últimos objetos"}, {224, "Últimos alvos"}, {225, "Adicionar"}, {226, "Excluir"},
    {227, "Abrir tabela"}, {228, "Salvar tabela"}, {229, "Limpar"}, {230, "Espera da poção, s"},
    {231, "Contagem"}, {232, "Propriedades do UO"}, {233, "Mostrar nomes"}, {234, "Transparência"},
    {235, "Ações criminosas"}, {236, "Busca de caminho"}, {237, "Sempre correr"},
    {238, "Parâmetros do personagem de..."}, {239, "Script ativo"}, {240, "Janela superior do cliente"},
    {241, "Janela deste programa"}, {242, "Em erro de leitura da memória..."}, {243, "Parar o script"},
    {244, "Pausar o script"}, {245, "Mostrar mensagem"}, {246, "Mostrar números em hexadecimal"},
    {247, "Abrir os parâmetros do personagem ao iniciar"}, {248, "Parâmetros do personagem\tCtrl+P"},
    {249, "Sem vírgulas: as listas são gravadas separadas por vírgulas."}, {250, "A tabela não foi carregada: "},
    {251, "A tabela não foi salva: "}, {252, "Calibrar"},
    {253, "A calibração não é necessária a partir da versão 2.0.3 do cliente."},
    {254, "A calibração falhou: a memória do cliente não pôde ser lida."}, {255, "Variáveis"}, {256, "Nº"},
    {257, "ID"}, {258, "Descrição"}, {259, "Perícia"},
    {0, nullptr},
};

}  // namespace tamrel
