#pragma once
// The command templates of the script editor's right-click menu, by group.
// Choosing an item inserts InsertionTextOfCaption(caption).
#include <string>
#include <vector>

namespace tamrel {

struct TemplateGroup {
    int textNumber = 0;        // caption from the string tables; 0: `fixedCaption`
    std::string fixedCaption;  // UTF-8
    std::vector<std::string> items;     // shown after the sub-menus
    std::vector<TemplateGroup> groups;  // sub-menus
};

// The whole menu: its items at the top level and its groups in order. Top
// level items come in two runs, before and after the groups.
struct TemplateMenu {
    std::vector<TemplateGroup> groupsBefore;  // "Variables", "Functions"
    std::vector<std::string> itemsMiddle;     // send ... waitfortarget
    std::vector<TemplateGroup> groupsAfter;   // "Get" ... "Programms"
    std::vector<std::string> itemsEnd;        // injection ... end_script
};

const TemplateMenu& EditorTemplates();

}  // namespace tamrel
