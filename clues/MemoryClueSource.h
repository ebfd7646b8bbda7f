#pragma once
// MemoryClueSource: the maker's clue memory as the first source of the
// suggestion chain: the clues an answer had before, most recent first.
// Borrows the ClueMemory (the caller owns it and keeps it alive and open as
// long as the source is in a chain); a memory that is closed or fails gives
// nothing. Same thread as the memory.
#include "clues/ClueMemory.h"
#include "clues/ClueSuggester.h"

namespace bv {

class MemoryClueSource : public ClueSource {
public:
    static constexpr const char* kName = "memoria";

    explicit MemoryClueSource(ClueMemory& memory, std::string language = {}, size_t limit = 20)
        : memory_(memory), language_(std::move(language)), limit_(limit) {}
    std::string name() const override { return kName; }
    std::vector<std::string> clues(const std::string& answer) override {
        std::vector<std::string> out;
        if (!memory_.isOpen()) return out;
        for (const ClueRecord& r : memory_.lookup(answer, language_, limit_)) out.push_back(r.clue);
        return out;
    }

private:
    ClueMemory& memory_;
    std::string language_;
    size_t limit_;
};

}  // namespace bv
