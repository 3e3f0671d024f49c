/*
 * Builds the right-click template menu as one nested value: groups with their sub-groups and
 * items, and the two runs of top-level items. Build runs on the first call of EditorTemplates, and
 * the same menu is returned by reference from then on. Captions are spelled so that cutting at the
 * first bracket leaves the command word to insert.
 */
#include "shell/editor_templates.h"

#include "i18n/ui_strings.h"

namespace tamrel {
namespace {

TemplateMenu Build() {
    using namespace ui;
    TemplateMenu m;
    // Variables holds three sub-menus, and its own item "Target" comes after them.
    TemplateGroup variables{kGroupVariables, {}, {}, {}};
    // Each caption here is a string-table number from the ui namespace, so fixedCaption stays
    // empty.
    variables.groups.push_back({kGroupTime, {}, {"Hour", "Min", "Sec", "Timer"}, {}});
    variables.groups.push_back({kGroupCharParams, {}, {"Name", "Str", "Int", "Dex", "Hits", "Mana", "Stam", "Gold",
                                                       "Wght", "Armor", "CharposX", "CharposY", "CharposZ", "CharDir",
                                                       "LastMsg"}, {}});
    variables.groups.push_back({kGroupLastObjects, {}, {"LastObjectID", "LastObjectType", "LastTargetID",
                                                        "LastTargetX", "LastTargetY", "LastTargetZ", "LastTargetKind",
                                                        "LastLiftedID", "LastSkill", "LastSpell", "LastStaticType"}, {}});
    variables.items = {"Target"};
    m.groupsBefore.push_back(variables);
    m.groupsBefore.push_back({kGroupFunctions, {}, {"Random <number>"}, {}});
    // Cutting before the first '<' makes "send <key [delay]> | <text>" insert "send " and "set
    // #<name> <var> ..." insert "set #", so the '#' of the variable name is already typed.
    m.itemsMiddle = {"send <key [delay]> | <text>", "sendex <key list>", "set #<name> <var> [<operation> <var>]",
                     "wait <delay>", "waitfortarget [time]"};
    // "get color <#color> ..." keeps both words before the '<' and inserts "get color ".
    m.groupsAfter.push_back({kGroupGet, {}, {"get color <#color> <#x> <#y> [abs]", "get mouse_pos <#x> <#y> [abs]",
                                             "get number <#var> <#pos> <$string>", "get word <$var> <#pos> <$string>"}, {}});
    m.groupsAfter.push_back({kGroupMouse, {}, {"double_left <coord> [abs]", "double_right <coord> [abs]",
                                               "left <coord> [abs]", "right <coord> [abs]", "left_down <coord> [abs]",
                                               "left_up <coord> [abs]", "right_down <coord> [abs]",
                                               "right_up <coord> [abs]", "move <coord> [abs]",
                                               "drag <source> <destination> [count]"}, {}});
    // Items without brackets, such as "continue" or "end_repeat", insert their whole lowered
    // caption, while "break [level]" is cut at the '[' to "break ".
    m.groupsAfter.push_back({kGroupCycles, {}, {"break [level]", "continue", "repeat <count>", "end_repeat",
                                                "for #<name> <start> <end> [step]", "end_for",
                                                "while <coord> <color> [color2]",
                                                "while <var> <operation> <var> [<and | or | xor> ...]",
                                                "while lastmsg <message>", "while_not <...>", "end_while"}, {}});
    m.groupsAfter.push_back({kGroupConditions, {}, {"if <coord> <color> [color2]",
                                                    "if <var> <operation> <var> [<and | or | xor> ...]",
                                                    "if lastmsg <message>", "if_not <...>", "else", "end_if"}, {}});
    m.groupsAfter.push_back({kGroupSubPrograms, {}, {"call <name>", "proc <name>", "end_proc", "gosub <label>",
                                                     "return"}, {}});
    m.groupsAfter.push_back({kMenuMacros, {}, {"macro_load <filename>", "macro_play [count]"}, {}});
    // This group's caption is the same built-in text in every language.
    m.groupsAfter.push_back({0, "\xD0\x9C\xD0\xB0\xD1\x81\xD1\x81\xD0\xB8\xD0\xB2\xD1\x8B",
                             {"load_array <%array> [#array_x] [#array_y] [#file_x] [#file_y] [#count_x] [#count_y] "
                              "[$filename]",
                              "save_array <%array> [#array_x] [#array_y] [#count_x] [#count_y] [$filename]"},
                             {}});
    m.groupsAfter.push_back({kGroupScripts, {}, {"start_script <number>", "stop_script [number | all]",
                                                 "pause_script [number | all]", "resume_script <number | all>"}, {}});
    m.groupsAfter.push_back({kGroupPrograms, {}, {"exec <filename> [parameters]", "terminate <window caption>"}, {}});
    // "injection <command> [; command...]" is cut at the '<', which comes before the '[', and
    // gives "injection ".
    m.itemsEnd = {"injection <command> [; command...]", "goto <label>", "say [text]", "msg [text]",
                  "alarm [filename]", "flash [parameter]", "end_script"};
    return m;
}

}  // namespace

const TemplateMenu& EditorTemplates() {
    // C++ initialises a function-local static once, even when the first calls come at the same
    // time, and every later call returns that same menu.
    static const TemplateMenu menu = Build();
    return menu;
}

}  // namespace tamrel
