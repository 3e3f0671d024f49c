// The texts of the client launcher ("Run and login") and of the "Select UO
// server" window in the three languages.
#include "i18n/messages.h"

namespace tamrel {

// Holds n 260–287, which tamrel::launcher_text names as 1260–1287, so a change of number has to be
// made in both places. 263 and 265 are short captions whose full meanings are the hints 264 and
// 266. 282 and 283 wrap a file name and a folder, and 284–286 end in a space or colon before the
// name or reason joined after them.
const StringEntry kEnglishLauncherStrings[] = {
    {260, "Start UO"}, {261, "Login"}, {262, "Press button and select the window (Ctrl+A)"}, {263, "Min"},
    {264, "Run minimized"}, {265, "SO"}, {266, "Start UO only"}, {267, "New started clients priority class"},
    {268, "below normal"}, {269, "normal"}, {270, "above normal"}, {271, "Select UO server"}, {272, "UO path"},
    {273, "Reload"}, {274, "Save"}, {275, "Add Line"}, {276, "Close"}, {277, "Address"}, {278, "Port"},
    {279, "Description"}, {280, "Select with cross, active addresses"}, {281, "Enter UO path and press Reload"},
    {282, "File "}, {283, " not found in "}, {284, "Can't save changes into file "},
    {285, "Can't start the client: "}, {286, "Can't read file "}, {287, "Client"},
    {0, nullptr},
};

// Russian mirror; 281 names the caption of 273, so editing one means editing the other, as in
// every block.
const StringEntry kRussianLauncherStrings[] = {
    {260, "Запуск UO"}, {261, "Логин"}, {262, "Нажмите кнопку и укажите окно (Ctrl+A)"}, {263, "Св."},
    {264, "Запускать свёрнутым"}, {265, "ТЗ"}, {266, "Только запустить UO"},
    {267, "Класс приоритета запускаемых клиентов"}, {268, "ниже обычного"}, {269, "обычный"},
    {270, "выше обычного"}, {271, "Выбрать сервер UO"}, {272, "Путь к UO"}, {273, "Загрузить"},
    {274, "Сохранить"}, {275, "Добавить строку"}, {276, "Закрыть"}, {277, "Адрес"}, {278, "Порт"},
    {279, "Описание"}, {280, "Отметьте крестиком активные адреса"},
    {281, "Введите путь к UO и нажмите «Загрузить»"}, {282, "Файл "}, {283, " не найден в "},
    {284, "Не удалось сохранить изменения в файл "}, {285, "Не удалось запустить клиент: "},
    {286, "Не удалось прочитать файл "}, {287, "Клиент"},
    {0, nullptr},
};

// Portuguese mirror, read only for base 3000; 283 needs its leading and trailing spaces because it
// sits between the file name and the folder.
const StringEntry kPortugueseLauncherStrings[] = {
    {260, "Iniciar UO"}, {261, "Login"}, {262, "Pressione o botão e selecione a janela (Ctrl+A)"}, {263, "Min"},
    {264, "Iniciar minimizado"}, {265, "SI"}, {266, "Somente iniciar o UO"},
    {267, "Classe de prioridade dos clientes iniciados"}, {268, "abaixo do normal"}, {269, "normal"},
    {270, "acima do normal"}, {271, "Selecionar servidor UO"}, {272, "Pasta do UO"}, {273, "Recarregar"},
    {274, "Salvar"}, {275, "Adicionar linha"}, {276, "Fechar"}, {277, "Endereço"}, {278, "Porta"},
    {279, "Descrição"}, {280, "Marque com um X os endereços ativos"},
    {281, "Informe a pasta do UO e pressione Recarregar"}, {282, "Arquivo "}, {283, " não encontrado em "},
    {284, "Não foi possível salvar as alterações no arquivo "}, {285, "Não foi possível iniciar o cliente: "},
    {286, "Não foi possível ler o arquivo "}, {287, "Cliente"},
    {0, nullptr},
};

}  // namespace tamrel
