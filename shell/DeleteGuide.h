#pragma once
// DeleteGuide: the counting and deleting behind the delete guide — how many
// basic crosswords of each guide model lie in the destination directory, and
// deleting all of one model's crosswords.
//
// A model's crosswords are the files named "x<width>_???.<height>" (three
// characters of number, so a crossword numbered 1000 or higher counts only in
// the total "*.0??"). Only ordinary files are listed: directories, hidden
// files (names starting with a dot) and read-only files are left out, as the
// guide never deletes what the user protected. Names match ignoring ASCII case.
//
// Failure: an unreadable directory lists nothing; a file that cannot be
// deleted is skipped without a message. Std C++ only; free functions over the
// file system, safe from any thread (the directory may change in between).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

struct DeleteGuideModel {
    int buttonId;             // 107..112
    std::string_view label;   // "Borrar\n%d\nModelo 1"
    std::string_view pattern; // "x10_???.010"
    int width, height;
};

struct DeleteGuideCounts {
    int total = 0;
    std::array<int, 6> models{};
    bool operator==(const DeleteGuideCounts&) const = default;
};

struct DeleteGuide {
    static constexpr std::string_view kCaption = "Guía para borrar en el disco duro";
    static constexpr std::string_view kIntro = "Esta guía le ayuda a ordenar en el disco duro";
    static constexpr std::string_view kDirLabel = "El direcctorio actual está:";
    static constexpr std::string_view kChangeDir = "Cambia dir.";
    static constexpr std::string_view kExplore = "Explora\ny borra";
    static constexpr std::string_view kTotalPattern = "*.0??";
    static constexpr std::string_view kTotalText = "En total %d crucigramas";
    static constexpr std::string_view kConfirmCaption = "Confirma que se borra el crucigrama";
    static constexpr std::string_view kConfirmText = "Ud. esta borrando %d archivos\nen %s";
    static constexpr std::string_view kFileFilter =
        // (split so that "?" "?)" is not read as a trigraph)
        "Crucigramas básicos (*.0?" "?)|*.0??|Todos los archivos (*.*)|*.*|";

    static const std::array<DeleteGuideModel, 6>& models();

    // '?' matches one character, '*' any run of characters (ASCII case ignored).
    static bool matches(std::string_view pattern, std::string_view name);
    // The names (not paths) in `dir` that match `pattern`, sorted.
    static std::vector<std::string> list(const std::string& dir, std::string_view pattern);
    static DeleteGuideCounts count(const std::string& dir);

    // Deletes every file of model `index` (0..5) in `dir`; answers how many were deleted.
    static int deleteModel(const std::string& dir, int index);

    static std::string totalText(int n);
    static std::string buttonText(int index, int n);
    static std::string confirmText(int n, std::string_view dir);
};

}  // namespace bv
