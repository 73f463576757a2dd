/*
 * Turns a bank file into libraries of questions and builds the name map over them. LoadTimuBank
 * reads the bytes and hands them to ParseTimuBank, which goes from array to library to question
 * through small reader functions. Those throw BankFault with a location text that grows on the way
 * down, and ParseTimuBank catches it and fills in the error. IndexTimuLibs runs on the finished
 * vectors, since it stores pointers into them.
 */
#include "exam/TimuBank.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace varunel {
namespace {

using nlohmann::json;

// Thrown inside the parser only; turned into the load's one error message.
struct BankFault {
    std::string message;
};

// Returns a reference into obj, so the result is usable only while the parsed document lives. The
// kind must match exactly: a null or a number where a string is asked for is a fault.
const json& Member(const json& obj, const char* key, json::value_t kind, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw BankFault{where + ": missing \"" + key + "\""};
    const bool kindOk = it->type() == kind;
    if (!kindOk) throw BankFault{where + ": \"" + key + "\" has the wrong kind"};
    return *it;
}

// Absent and null both read as an empty string; a value of another kind is still a fault.
std::string OptionalString(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) throw BankFault{where + ": \"" + key + "\" has the wrong kind"};
    return it->get<std::string>();
}

std::shared_ptr<Timu> ReadTimu(const json& node, const std::filesystem::path& assetsRoot, const std::string& where) {
    if (!node.is_object()) throw BankFault{where + ": not an object"};
    auto timu = std::make_shared<Timu>();

    const json& parts = Member(node, "tiganParts", json::value_t::array, where);
    if (parts.empty()) throw BankFault{where + ": \"tiganParts\" is empty"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string partWhere = where + ", tiganParts " + std::to_string(i);
        if (!parts[i].is_object()) throw BankFault{partWhere + ": not an object"};
        TiganPart part{OptionalString(parts[i], "str", partWhere), OptionalString(parts[i], "image", partWhere)};
        // Checked at load time, so a missing figure stops the bank here and not in the middle of a
        // paper.
        if (!part.image.empty() && !std::filesystem::is_regular_file(assetsRoot / part.image))
            throw BankFault{partWhere + ": figure \"" + part.image + "\" not found"};
        timu->tiganParts.push_back(std::move(part));
    }
    // Only piece 0 needs text; a later piece may carry just an image.
    if (timu->tiganParts[0].str.empty()) throw BankFault{where + ": the stem text is empty"};

    timu->rightStr = Member(node, "rightStr", json::value_t::string, where).get<std::string>();
    for (const json& wrong : Member(node, "errorStr", json::value_t::array, where)) {
        if (!wrong.is_string()) throw BankFault{where + ": \"errorStr\" holds a non-string"};
        timu->errorStr.push_back(wrong.get<std::string>());
    }
    // Three wrong answers and the right one fill option values 0 to 3. Extra ones are kept in the
    // list.
    if (timu->errorStr.size() < 3) throw BankFault{where + ": fewer than three wrong answers"};
    timu->explanation = OptionalString(node, "explanation", where);
    return timu;
}

}  // namespace

TimuBankLoad ParseTimuBank(const std::string& text, const std::filesystem::path& assetsRoot, const std::string& display) {
    TimuBankLoad result;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        result.error = display + ": invalid JSON (" + e.what() + ")";
        return result;
    }
    try {
        if (!root.is_array()) throw BankFault{display + ": the bank must be an array of libraries"};
        std::unordered_set<std::string> names;
        for (std::size_t l = 0; l < root.size(); ++l) {
            const json& node = root[l];
            // Faults are located by index until the name is known; after that the label uses the
            // name, which is easier to find in the file.
            std::string where = display + ", library " + std::to_string(l);
            if (!node.is_object()) throw BankFault{where + ": not an object"};
            TimuLib lib;
            lib.name = Member(node, "name", json::value_t::string, where).get<std::string>();
            where = display + ", library \"" + lib.name + "\"";
            if (!names.insert(lib.name).second) throw BankFault{where + ": the library name is repeated"};
            const json& list = Member(node, "timuList", json::value_t::array, where);
            for (std::size_t q = 0; q < list.size(); ++q)
                lib.timuList.push_back(ReadTimu(list[q], assetsRoot, where + ", question " + std::to_string(q)));
            result.libs.push_back(std::move(lib));
        }
    } catch (const BankFault& fault) {
        // Libraries read before the fault are dropped too, so a caller gets a whole bank or an
        // empty one.
        result.libs.clear();
        result.error = fault.message;
    }
    return result;
}

TimuBankLoad LoadTimuBank(const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
                          const std::string& display) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TimuBankLoad result;
        result.error = display + ": cannot be read";
        return result;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then reports as invalid JSON.
    text << in.rdbuf();
    return ParseTimuBank(text.str(), assetsRoot, display);
}

bool IndexTimuLibs(std::vector<TimuLib>& libs, TimuDic& dic, const std::string& display) {
    dic = TimuDic{};
    for (TimuLib& lib : libs) {
        // The map stores the address of the list inside libs, hence the loop by reference. Names
        // A, B, A leave A (the first) and B in dic and return false.
        if (!dic.emplace(lib.name, &lib.timuList).second) {
            Log::Error(display + ", library \"" + lib.name + "\": the library name is repeated; indexing stopped");
            return false;
        }
    }
    return true;
}

}  // namespace varunel
