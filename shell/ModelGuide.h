#pragma once
// ModelGuide: what the model guide decides, apart from its window — the six
// models with their pictures' places and texts, the click rule, the count
// list and the encoding of the guide's result.
//
// The guide's result is one integer: the chosen picture's id in the low byte
// and the count in bits 16 to 19 (count × 65536 + id). Pictures are numbered
// 102..107; picture 105 leads to the anagram search instead of a run.
// Std C++ only; plain constant data and pure functions, safe from any thread.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bv {

struct GuideModel {
    int pictureId;           // 102..107
    int x, y;                // top-left corner of the picture, in dialog units
    int width, height;       // the picture's size in pixels
    int textId;              // the static text under the picture
    std::string_view text;   // "\n" breaks the line
    std::string_view ruleFile;
    bool anagrams;           // true: open the anagram search instead of a run
};

struct GuideChoice {
    int pictureId = 0;
    int count = 0;
};

struct ModelGuide {
    static constexpr std::string_view kCaption = "Construya su primer crucigrama ";
    static constexpr std::string_view kCountPrompt = "Cuántos crucigramas modelos Ud. desea?";
    static constexpr std::string_view kCancel = "Cancelar";
    static constexpr std::string_view kFrameCaption = "Brisvane - %s";
    static constexpr int kAnagramPicture = 105;
    static constexpr int kDefaultCount = 3;
    // The count list holds "1".."9".
    static constexpr int kMaxCount = 9;

    // In picture-id order 102..107.
    static const std::array<GuideModel, 6>& models();
    static const GuideModel* model(int pictureId);

    // The first picture, in id order, whose rectangle holds (x, y) strictly
    // inside (a point on the edge does not count); nullopt when none does.
    // `rects` are the pictures' rectangles in id order as left, top, width,
    // height in the same units as the point.
    struct Rect {
        int left, top, width, height;
    };
    static std::optional<int> pictureAt(const std::array<Rect, 6>& rects, int x, int y);

    // The count list's text as a number: decimal digits at its start (at most
    // 19 characters are read); anything below 1, or no number, counts as 1.
    static int countFromText(std::string_view text);

    static int encode(const GuideChoice& choice) { return choice.count * 65536 + choice.pictureId; }
    // The picture id from the low byte, the count from bits 16 to 19.
    static GuideChoice decode(int result) { return {result & 0xFF, (result >> 16) & 0xF}; }

    // "Brisvane - model1.skb".
    static std::string frameCaption(std::string_view ruleFile);
};

}  // namespace bv

namespace bv {

class AppState;

// The crossword file (.ktd) a guide model's rule file names, for its picture:
// the rule file is looked for as loading looks for a bare name (the start
// directory, then the installed rule-file directory of the settings and of the
// registry), its model beside it, then in those directories. nullopt when
// nothing readable is found; nothing is reported.
std::optional<std::string> guideModelFile(const AppState& app, std::string_view ruleFile);

}  // namespace bv
