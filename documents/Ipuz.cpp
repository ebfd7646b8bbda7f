/*
 * Builds an ipuz JSON text by joining strings, with no JSON library. Answer starts are numbered
 * first, then the puzzle and solution grids are written row by row. The Across and Down clue lists
 * come next, and the header fields go in front. Every string value passes through jsonString.
 */
#include "documents/Ipuz.h"

#include "platform/Cp1252.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <utility>

namespace bv {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + '"';
}

std::string ipuzText(const Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues,
                     const std::string& title) {
    PageFurniture f;
    f.title = title;
    return ipuzText(doc, list, clues, f);
}

std::string ipuzText(const Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues,
                     const PageFurniture& furniture, int year) {
    // A year of 0 is replaced with the current local year, read with the POSIX localtime_r.
    if (year == 0) {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        year = tm.tm_year + 1900;
    }
    const std::string title = furniture.title.empty() ? std::string("Crucigrama") : furniture.title;
    // Numbers of the cells that start an answer, in reading order.
    std::map<std::pair<int, int>, int> numbers;  // (row, column) -> number
    // The map orders by row, then column. emplace ignores a key that is already there, so a cell
    // that starts both an across and a down answer gets a single number. For starts at row 1
    // column 1 (twice) and row 1 column 3, the numbers are 1 and 2.
    for (const Answer& a : list.answers) numbers.emplace(std::make_pair(a.row, a.column), 0);
    int next = 1;
    for (auto& [cell, n] : numbers) n = next++;

    std::string puzzle = "[", solution = "[";
    for (int y = 1; y <= doc.height(); ++y) {
        puzzle += y > 1 ? ",\n    [" : "\n    [";
        solution += y > 1 ? ",\n    [" : "\n    [";
        for (int x = 1; x <= doc.width(); ++x) {
            const char* sep = x > 1 ? ", " : "";
            puzzle += sep;
            solution += sep;
            if (doc.isClue(x, y)) {
                puzzle += "\"#\"";
                solution += "\"#\"";
                continue;
            }
            const auto it = numbers.find({y, x});
            // Letter cells that start no answer get 0, the value the header declares as "empty".
            puzzle += it == numbers.end() ? "0" : std::to_string(it->second);
            const char letter = doc.letterOf(x, y);
            // Empty and blank letter cells both become null in the solution.
            if (letter == 0 || letter == ' ')
                solution += "null";
            else
                solution += jsonString(Cp1252::toUtf8(std::string(1, letter)));
        }
        puzzle += "]";
        solution += "]";
    }
    puzzle += "\n  ]";
    solution += "\n  ]";

    std::string across, down;
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        // Clues follow answer-list order, which within one direction is reading order, so numbers
        // rise in each list. numbers.at cannot miss, because every answer's start was added above.
        std::string& to = a.direction == Answer::Direction::Across ? across : down;
        to += to.empty() ? "\n      " : ",\n      ";
        to += "[" + std::to_string(numbers.at({a.row, a.column})) + ", " +
              jsonString(i < clues.size() ? clues[i] : std::string()) + "]";
    }
    std::string out = "{\n";
    out += "  \"version\": \"http://ipuz.org/v2\",\n";
    out += "  \"kind\": [\"http://ipuz.org/crossword#1\"],\n";
    out += "  \"title\": " + jsonString(title) + ",\n";
    if (!furniture.author.empty()) {
        out += "  \"author\": " + jsonString(furniture.author) + ",\n";
        out += "  \"copyright\": " + jsonString("© " + std::to_string(year) + " " + furniture.author) + ",\n";
    }
    if (!furniture.number.empty()) out += "  \"uniqueid\": " + jsonString(furniture.number) + ",\n";
    out += "  \"clueplacement\": \"blocks\",\n";
    out += "  \"block\": \"#\",\n  \"empty\": 0,\n";
    out += "  \"dimensions\": {\"width\": " + std::to_string(doc.width()) +
           ", \"height\": " + std::to_string(doc.height()) + "},\n";
    out += "  \"puzzle\": " + puzzle + ",\n";
    out += "  \"solution\": " + solution + ",\n";
    out += "  \"clues\": {\n    \"Across\": [" + across + "\n    ],\n    \"Down\": [" + down + "\n    ]\n  }\n}\n";
    return out;
}

}  // namespace bv
