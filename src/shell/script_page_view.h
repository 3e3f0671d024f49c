#pragma once
// What the slot logic asks of the Script page of the main window. The Win32
// window implements it with its controls; tests implement it with fields.
// Script text is 1251; other texts are UTF-8.
#include <string>
#include <vector>

namespace tamrel {

class TScanThread;

class ScriptPageView {
public:
    virtual ~ScriptPageView() = default;
    virtual std::vector<std::string> editorLines() = 0;
    virtual void setEditorLines(const std::vector<std::string>& lines) = 0;
    virtual void setEditorState(bool enabled, bool readOnly) = 0;
    virtual void focusEditor() = 0;
    virtual std::string pauseText() = 0;  // the delay edit
    virtual void setPauseText(const std::string& text) = 0;
    virtual bool stepChecked() = 0;
    virtual void setStepChecked(bool on) = 0;
    virtual void setStartDown(bool down) = 0;
    virtual void setPauseEnabled(bool enabled) = 0;
    virtual void setPauseDown(bool down) = 0;
    virtual void setGauge(int maximum, int position) = 0;
    // Selects the first character of a line and shows its number on the gauge.
    virtual void showCurrentLine(size_t offset, int line) = 0;
    // The tabs or their selection changed.
    virtual void tabsChanged() = 0;
    virtual void showScriptPage() = 0;
    // The variable grid: back to its title row only, or filled from a slot.
    virtual void clearVariables() = 0;
    virtual void refillVariables(TScanThread& slot) = 0;
    // A notice beside the tab strip.
    virtual void showNotice(const std::string& text) = 0;
    virtual void errorBox(const std::string& caption, const std::string& text) = 0;
    virtual void recentListChanged() = 0;
    // The shown slot's file changed (the separate editor window shows it).
    virtual void shownFileChanged(const std::string& /*fileName*/) {}
};

}  // namespace tamrel
