/*
 * Supplies the behaviour behind the buttons of the "palabras obligatorias" dialog's record.
 * openTvangDialog fills the record from the word file and the settings. acceptTvangDialog writes
 * the words back to the file and copies the other fields into the settings only after that write
 * succeeds. browse and help simply pass through the Host.
 */
#include "shell/commands/TvangDialogRecord.h"

#include "engine/Tvang.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

namespace bv {

TvangDialogRecord openTvangDialog(const TvangSettings& settings, const std::string& tvangPath) {
    TvangDialogRecord r;
    std::string bytes;
    if (TextFile::read(tvangPath, bytes)) {
        // Joins the lines with kLineEnd and no trailing line end. The join happens before cutting,
        // so the cut may fall inside a word.
        for (const std::string& w : Tvang::wordLines(std::move(bytes))) {
            if (!r.words.empty()) r.words += kLineEnd;
            r.words += w;
        }
        // Trims the joined text to kWordsMax characters so it fits the dialog's words field.
        if (r.words.size() > TvangDialogRecord::kWordsMax) r.words.resize(TvangDialogRecord::kWordsMax);
    }
    r.useWordFile = settings.useWordFile;
    r.wordFileCount = std::to_string(settings.wordFileCount);
    // Truncates the path to kPathMax to match the dialog's path field.
    r.wordFilePath = settings.wordFilePath.substr(0, TvangDialogRecord::kPathMax);
    return r;
}

int tvangCountValue(std::string_view text) { return numtext::toInt(text); }

bool acceptTvangDialog(const TvangDialogRecord& record, TvangSettings& settings, const std::string& tvangPath,
                       Host& host) {
    // The field is cut before it is split. The lines are then re-joined with kLineEnd and given
    // one final kLineEnd; for example, "SOL\nMAR" is written as SOL, kLineEnd, MAR, kLineEnd.
    const std::string field = record.words.substr(0, TvangDialogRecord::kWordsMax);
    std::string text;
    bool first = true;
    for (const std::string& line : TextFile::splitLines(field)) {
        if (!first) text += kLineEnd;
        text += line;
        first = false;
    }
    text += kLineEnd;
    // If the write fails, the error is reported and all three settings stay unchanged.
    if (!TextFile::writeAtomic(tvangPath, text)) {
        host.report(TvangDialogRecord::kWriteFailedText, TvangDialogRecord::kWriteFailedCaption, Icon::Error);
        return false;
    }
    settings.useWordFile = record.useWordFile;
    // The count text is cut to kCountMax before conversion; for example, " 12ab" gives 12 and "x"
    // gives 0.
    settings.wordFileCount = tvangCountValue(record.wordFileCount.substr(0, TvangDialogRecord::kCountMax));
    settings.wordFilePath = record.wordFilePath.substr(0, TvangDialogRecord::kPathMax);
    return true;
}

bool browseTvangDialog(TvangDialogRecord& record, Host& host) {
    auto chosen = host.chooseFile(TvangDialogRecord::kBrowseCaption, "", false);
    // Cancelling leaves the path field unchanged.
    if (!chosen) return false;
    record.wordFilePath = chosen->substr(0, TvangDialogRecord::kPathMax);
    return true;
}

void helpTvangDialog(Host& host) {
    host.report(TvangDialogRecord::kHelpText, TvangDialogRecord::kHelpCaption, Icon::Information);
}

}  // namespace bv
