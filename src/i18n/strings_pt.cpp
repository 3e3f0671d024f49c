#include "i18n/messages.h"

namespace tamrel {

// Portuguese block (3000 + n).
const StringEntry kPortugueseStrings[] = {
    {337, "): Não é possível definir a operação"},
    {425, "Atraso entre linhas especificado incorretamente"},
    {430, "Linhas demais..."},
    {438, "Erro na execução do script. Janela de trabalho não encontrada."},
    {440, "Fim do While 'End_While' não encontrado, verifique o script"},
    {441, "Início do While 'While' não encontrado, verifique o script"},
    {442, "): Não é possível definir o nome da variável"},
    {444, "Fim do procedimento "},
    {445, " não encontrado no script"},
    {446, " não encontrado no arquivo de procedimentos"},
    {447, " não encontrado"},
    {448, "Injection v309.05+ não encontrado"},
    {449, "Fim da condição não encontrado, verifique o script"},
    {450, "Nada para interromper, verifique o script"},
    {453, "Fim do IF 'End_IF' não encontrado, verifique o script"},
    {454, "Rótulo '"},
    {455, "' não encontrado, verifique o script"},
    {456, "Erro ao ler os parâmetros do personagem"},
    {457, "Registro com o número ("},
    {458, ") não encontrado"},
    {459, "Erro na interpretação do script (for)"},
    {460, "): Não é possível definir o nome da variável"},
    {461, "Fim do For 'End_For' não encontrado, verifique o script"},
    {462, "): Não é possível definir o nome da variável (for)"},
    {463, "Parâmetro inválido para Random"},
    {464, "Não é possível definir o parâmetro de Random"},
    {465, "Não é possível encontrar ')'"},
    {466, "Erro na interpretação do script (repeat)"},
    {467, "Fim do Repeat 'End_Repeat' não encontrado, verifique o script"},
    {468, "Erro na interpretação do script (end_repeat)"},
    {476, "O cliente está mais morto do que vivo..."},
    {477, "Cliente morto..."},
    {478, "Comando não reconhecido: "},
    {479, "): Erro, verifique o script!"},
    {0, nullptr},
};

}  // namespace tamrel
