/*
 * Converts tutorial progress to JSON text and back. The reader takes absent members as defaults
 * but refuses a member of the wrong type, and it reports problems through its return value and a
 * path such as "Sequences/2/Id".
 */
#include "game/tutorial/TutorialSaveDataJson.h"

#include <nlohmann/json.hpp>

namespace Tavrin::Tutorial::StepSystem::Data {

namespace {
// 1,048,576 bytes; a text of exactly that size is still accepted.
constexpr std::size_t kMaxTextSize = 1 << 20;
}

// One fresh record for the joystick sequence gives
// {"Sequences":[{"Id":1,"IsCompleted":false,"ActiveStepIndex":0}]}. Without records the array is
// written empty, not left out.
std::string TutorialSaveDataToJson(const TutorialSaveData& data) {
    // ordered_json keeps the members in declaration order.
    nlohmann::ordered_json sequences = nlohmann::ordered_json::array();
    for (const auto& s : data.Sequences) {
        nlohmann::ordered_json o;
        o["Id"] = static_cast<int>(s.Id);
        o["IsCompleted"] = s.IsCompleted;
        o["ActiveStepIndex"] = s.ActiveStepIndex;
        sequences.push_back(std::move(o));
    }
    nlohmann::ordered_json root;
    root["Sequences"] = std::move(sequences);
    return root.dump();
}

bool TutorialSaveDataFromJson(const std::string& text, TutorialSaveData& out, std::string& error) {
    if (text.size() > kMaxTextSize) {
        error = "the text is too long";
        return false;
    }
    // The last argument turns exceptions off, so bad input, empty text included, comes back as a
    // discarded value.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "expected an object";
        return false;
    }
    // Cleared before the records are read, so old entries don't mix with the new ones. A failure
    // further down can leave the records read so far in it.
    out = TutorialSaveData{};
    auto it = root.find("Sequences");
    if (it == root.end()) return true;  // missing members keep their defaults
    if (!it->is_array()) {
        error = "Sequences: expected an array";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& item = (*it)[i];
        if (!item.is_object()) {
            error = "Sequences/" + std::to_string(i) + ": expected an object";
            return false;
        }
        // Starts from the defaults: an empty object becomes an Invalid, uncompleted record with
        // index -1, and it is still appended.
        TutorialSequenceData s;
        if (auto id = item.find("Id"); id != item.end()) {
            // Any stored id is kept, known or not: a later build may know it.
            if (!id->is_number_integer() || id->get<long long>() < 0 || id->get<long long>() > 255) {
                error = "Sequences/" + std::to_string(i) + "/Id: expected a number from 0 to 255";
                return false;
            }
            // The range check above matches the enum's 8-bit base, so an id such as 7 fits
            // although it has no enumerator, and it is written back as 7.
            s.Id = static_cast<TutorialSequenceType>(id->get<int>());
        }
        if (auto c = item.find("IsCompleted"); c != item.end()) {
            if (!c->is_boolean()) {
                error = "Sequences/" + std::to_string(i) + "/IsCompleted: expected true or false";
                return false;
            }
            s.IsCompleted = c->get<bool>();
        }
        if (auto a = item.find("ActiveStepIndex"); a != item.end()) {
            // A fraction, even 2.0, is refused because JSON numbers with a decimal point parse as
            // floats. -1 is accepted and reads as no step recorded.
            if (!a->is_number_integer() || a->get<long long>() < INT32_MIN || a->get<long long>() > INT32_MAX) {
                error = "Sequences/" + std::to_string(i) + "/ActiveStepIndex: expected a whole number";
                return false;
            }
            s.ActiveStepIndex = a->get<int>();
        }
        out.Sequences.push_back(s);
    }
    return true;
}

}  // namespace Tavrin::Tutorial::StepSystem::Data
