#pragma once
// MenuTable: the program's two menus as data — the simple menu (resource 1)
// and the complex menu (resource 100) — with every command id, menu text,
// status-bar hint and separator. The frame builds its menu bar from these
// tables; nothing else lists menu items. A command's hint is also its help
// page: data/help/<id>.html.
//
// Plain constant data; safe to read from any thread.
#include <span>
#include <string_view>

namespace bv {

enum class MenuKind { Popup, Item, Separator };

struct MenuEntry {
    MenuKind kind;
    int id;                 // command id (0 for popups and separators)
    std::string_view text;  // menu text, '&' marks the mnemonic, '\t' the shortcut column
    std::string_view hint;  // status-bar hint (may be empty)
};

namespace cmd {
// Simple menu.
inline constexpr int kGuide = 11852;
inline constexpr int kExit = 24310;
inline constexpr int kBuild5 = 11849;
inline constexpr int kBuild500 = 11850;
inline constexpr int kBuildEach = 11851;
inline constexpr int kDeleteGuide = 11855;
inline constexpr int kCallDesigner = 18873;
inline constexpr int kEditMode = 11847;
inline constexpr int kComplexMenu = 11848;
inline constexpr int kHelpSimple = 901;
inline constexpr int kAboutSimple = 11856;
// Complex menu.
inline constexpr int kOpen = 24332;
inline constexpr int kSave = 24333;
inline constexpr int kSaveAs = 24334;
inline constexpr int kSize = 51695;
inline constexpr int kZoom = 51708;
inline constexpr int kRotate = 51709;
inline constexpr int kClear = 51701;
inline constexpr int kReadModel = 51682;
inline constexpr int kWriteModel = 51687;
inline constexpr int kDictLoad = 51673;
inline constexpr int kDictAdd = 11857;
inline constexpr int kDictSubtract = 11860;
inline constexpr int kDictJoin = 11862;
inline constexpr int kDictSave = 51689;
inline constexpr int kDictEdit = 51702;
inline constexpr int kDictInfo = 51703;
inline constexpr int kDictSearch = 51707;
inline constexpr int kLanguage = 51688;
inline constexpr int kAnagram = 11842;
inline constexpr int kRouteNew = 51670;
inline constexpr int kRouteEdit = 51691;
inline constexpr int kRouteOptimise = 51663;
inline constexpr int kRouteAuto = 11859;
inline constexpr int kRouteSave = 51704;
inline constexpr int kRouteLoad = 51664;
inline constexpr int kParamsEdit = 51677;
inline constexpr int kParamsLoad = 51698;
inline constexpr int kParamsSave = 51699;
inline constexpr int kSimpleMenu = 11858;
inline constexpr int kCheck = 51760;
inline constexpr int kDestination = 51696;
inline constexpr int kMinScore = 11870;  // the score floor of the runs
inline constexpr int kCandidates = 11871;  // the candidates panel
inline constexpr int kGenerateKeep = 51692;
inline constexpr int kGenerateForced = 11843;
inline constexpr int kGenerateFresh = 51686;
inline constexpr int kHelpComplex = 2001;
inline constexpr int kHelpOther = 2002;  // handled like 2001; no menu item carries it
inline constexpr int kAboutComplex = 2009;
}  // namespace cmd

// Resource ids of the two menus.
inline constexpr int kSimpleMenuResource = 1;
inline constexpr int kComplexMenuResource = 100;

std::span<const MenuEntry> simpleMenuTable();
std::span<const MenuEntry> complexMenuTable();
std::span<const MenuEntry> menuTable(int resource);

// The status-bar hint of a command or popup id (the string with the same id);
// empty when there is none.
std::string_view hintFor(int id);

}  // namespace bv
