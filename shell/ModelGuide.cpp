/*
 * Holds the guide's fixed table of six models and the pure rules around it: lookup by picture id,
 * hit-testing a click against the pictures' rectangles, reading the count list's text and building
 * the frame caption. It also finds the crossword file that a model's rule file names. pictureAt
 * relies on the table's order matching the order of the rectangles it is given.
 */
#include "shell/ModelGuide.h"

#include "documents/RuleFile.h"
#include "shell/AppState.h"
#include "shell/PathName.h"
#include "shell/Settings.h"

#include <algorithm>
#include <vector>

namespace bv {

const std::array<GuideModel, 6>& ModelGuide::models() {
    // Each row holds the picture id, the corner x and y, the width and height, the static-text id,
    // the text, the rule file and the anagram flag.
    static const std::array<GuideModel, 6> table{{
        {102, 16, 23, 86, 87, 109, "Modelo 1 10x10\nUn pequeño juego que es más dificil de lo que parece",
         "model1.skb", false},
        {103, 16, 132, 70, 86, 113, "Modelo 2: 10x13\nUn juego pequeño con lugar para varias palabras largas",
         "model2.skb", false},
        {104, 100, 12, 82, 105, 108, "Modelo 3: 19x25\nUn crucigrama grande con lugar para un dibujo en el centro",
         "model3.skb", false},
        {105, 176, 22, 110, 80, 112, "Construye anagramas", "model5.skb", true},
        {106, 200, 122, 46, 102, 111, "Modelo 6: 10x24\nUn juego alto y divertido si es que Ud. desea algo diferente",
         "model6.skb", false},
        {107, 96, 127, 114, 95, 110, "Modelo 4: 18x15\nUno estandar como el que aparece en las revistas",
         "model4.skb", false},
    }};
    return table;
}

const GuideModel* ModelGuide::model(int pictureId) {
    for (const auto& m : models())
        if (m.pictureId == pictureId) return &m;
    return nullptr;
}

std::optional<int> ModelGuide::pictureAt(const std::array<Rect, 6>& rects, int x, int y) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        // The far edge loses one more unit: with left 16 and width 86, only x from 17 to 100
        // counts.
        if (x > r.left && x < r.left + r.width - 1 && y > r.top && y < r.top + r.height - 1)
            return models()[i].pictureId;
    }
    return std::nullopt;
}

int ModelGuide::countFromText(std::string_view text) {
    text = text.substr(0, std::min<size_t>(text.size(), 19));
    long long n = 0;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Only spaces are skipped and no sign is read, so "-3" reads as 0 and becomes 1. The cap keeps
    // the product from overflowing, and "25" ends as 15.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = std::min(n * 10 + (text[i] - '0'), 1000000LL);
    // Bits 16 to 19 carry the count: the list offers 1..9, so no larger value
    // can come from it, and a larger one would spill into the id's neighbours.
    return static_cast<int>(std::clamp<long long>(n, 1, 15));
}

std::string ModelGuide::frameCaption(std::string_view ruleFile) {
    std::string s(kFrameCaption);
    // kFrameCaption holds "%s", so this find always succeeds.
    s.replace(s.find("%s"), 2, ruleFile);
    return s;
}

std::optional<std::string> guideModelFile(const AppState& app, std::string_view ruleFile) {
    std::vector<std::string> dirs{app.dirs.start};
    if (app.settings.has(Settings::kSkabelon)) dirs.push_back(PathName::native(app.settings.get(Settings::kSkabelon, "")));
    if (auto v = app.registry.value(RegistryRoot::ClassesRoot, kRegSkabelon)) dirs.push_back(PathName::native(*v));
    // A readable rule file whose model is found nowhere does not end the search; the next
    // directory's rule file is tried.
    for (const auto& d : dirs) {
        if (d.empty()) continue;
        const std::string rulePath = PathName::join(d, std::string(ruleFile));
        if (!PathName::readable(rulePath)) continue;
        const std::string model = PathName::native(RuleFile(rulePath).model());
        // A readable model name that is not rooted is not returned as it stands. It is joined
        // first to the rule file's directory and then to each search directory.
        if (PathName::readable(model) && PathName::isRooted(model)) return model;
        std::vector<std::string> places{PathName::directoryOf(rulePath)};
        places.insert(places.end(), dirs.begin(), dirs.end());
        for (const auto& p : places) {
            if (p.empty()) continue;
            const std::string c = PathName::join(p, model);
            if (PathName::readable(c)) return c;
        }
    }
    return std::nullopt;
}

}  // namespace bv
