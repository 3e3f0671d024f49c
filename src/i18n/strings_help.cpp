// The texts of the Help and About windows in the three languages.
#include "i18n/help_texts.h"

namespace tamrel {

// Help and About texts under n 700–706, loaded from the fifth row of kStringTables; the terminator
// ends Load's walk through this array.
const StringEntry kEnglishHelpStrings[] = {
    {700, "Help"}, {701, "About Tamrel"}, {702, "Version"}, {703, "Released"}, {704, "Close"},
    {705, "A script tool for the Ultima Online client."},
    {706, "The help text could not be loaded."},
    {0, nullptr},
};

// Russian mirror of 700–706, also the block answered for base 0 and any unknown base.
const StringEntry kRussianHelpStrings[] = {
    {700, "Справка"}, {701, "О программе Tamrel"}, {702, "Версия"}, {703, "Дата выпуска"}, {704, "Закрыть"},
    {705, "Программа скриптов для клиента Ultima Online."},
    {706, "Не удалось загрузить текст справки."},
    {0, nullptr},
};

// Portuguese mirror of 700–706, read only for base 3000; a number missing here falls back to
// English.
const StringEntry kPortugueseHelpStrings[] = {
    {700, "Ajuda"}, {701, "Sobre o Tamrel"}, {702, "Versão"}, {703, "Lançamento"}, {704, "Fechar"},
    {705, "Ferramenta de scripts para o cliente Ultima Online."},
    {706, "Não foi possível carregar o texto de ajuda."},
    {0, nullptr},
};

}  // namespace tamrel
