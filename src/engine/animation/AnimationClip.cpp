/*
 * Reads and writes clips as text, samples their tracks and raises their events. Loading parses
 * each key, sorts keys and events by time and stretches the length to cover the last of them.
 * Sample searches the keys by halving, so code that changes them must keep them sorted.
 * RaiseEvents expects the play time before TimeAfter has wrapped it, since it works out the pass
 * of a loop by itself.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/math/Color.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"

namespace grix::engine {
namespace {

std::optional<Vector4> ParseKeyValue(const std::vector<std::string>& words) {
    if (words.empty() || words.size() > static_cast<std::size_t>(Vector4::length())) {
        return std::nullopt;
    }
    if (const std::optional<Color> color = words.size() == 1 ? Color::Parse(words[0]) : std::nullopt) {
        return Vector4(color->r, color->g, color->b, color->a);
    }

    // Components left out become 0, and a fourth one 1, like the alpha of an opaque colour: "1 0
    // 0" gives (1, 0, 0, 1). A lone "0.5" fills all four instead.
    Vector4 value(0, 0, 0, 1);
    for (size_t index = 0; index < words.size(); ++index) {
        const std::optional<float> number = TryParse<float>(words[index]);
        if (!number) {
            return std::nullopt;
        }
        value[static_cast<int>(index)] = *number;
    }
    return words.size() == 1 ? Vector4(value.x) : value;
}

AnimationTrack::Key ParseTrackKey(const Archive& archive, std::string_view timeText, std::string_view text, Ease ease) {
    const std::optional<float> time = TryParse<float>(timeText);
    if (!time || *time < 0) {
        archive.Fail(fmt::format("\"{}\" is not a time", timeText));
    }
    if (const std::optional<bool> flag = TryParse<bool>(text)) {
        return {.time = *time, .value = Vector4(*flag ? 1.0f : 0.0f), .isFlag = true};
    }

    std::vector<std::string> words = Split(text, ' ', SplitOptions::RemoveEmpty);
    // The last word can be an ease only if a value stands before it: "1 BackOut" gives the value 1
    // and replaces the track's ease for this key.
    if (const std::optional<Ease> ownEase = words.size() > 1 ? ParseEnum<Ease>(words.back()) : std::nullopt) {
        ease = *ownEase;
        words.pop_back();
    }
    const std::optional<Vector4> value = ParseKeyValue(words);
    if (!value) {
        archive.Fail(fmt::format("\"{}\" is not the value of a key", text));
    }
    return {.time = *time, .value = *value, .ease = ease};
}

std::string FormatTrackKey(const AnimationTrack::Key& key) {
    const Vector4& value = key.value;
    // Writes all four components and the key's own ease, even where a single number was read, so
    // the text does not lean on the track's ease.
    return key.isFlag ? fmt::to_string(value.x != 0)
                      : fmt::format("{} {} {} {} {}", value.x, value.y, value.z, value.w, key.ease);
}

}  // namespace

Vector4 AnimationTrack::Sample(float time) const {
    // Finds the first key later than `time`, so at a key's exact time that key already counts as
    // the previous one. Before the first key its value holds; a track without keys makes at(0)
    // throw.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) {
        return keys.at(0).value;
    }
    const Key& previous = *std::prev(next);
    if (next == keys.end() || next->isFlag) {
        return previous.value;
    }
    // The ease belongs to the key being approached. From 0 at 0 s to 10 at 0.4 s, time 0.1 gives a
    // linear progress of 0.25 and the value 2.5. Unclamped, because an ease such as BackOut
    // overshoots 1 on its way.
    const float progress = Evaluate(next->ease, InverseLerp(previous.time, next->time, time));
    return LerpUnclamped(previous.value, next->value, progress);
}

void AnimationTrack::Describe(Archive& archive) {
    GRIX_FIELDS(archive, node, relative, optional);
    archive.RequiredField("field", field);

    // Only a default for keys that name no ease. It is not stored, since each key carries its own
    // after loading.
    Ease ease = Ease::Linear;
    OrderedMap<std::string, std::string> keyTexts;
    for (const Key& key : keys) {
        keyTexts[fmt::to_string(key.time)] = FormatTrackKey(key);
    }
    archive.Field("ease", ease);
    archive.RequiredField("keys", keyTexts);
    if (archive.IsWriting()) {
        return;
    }

    if (keyTexts.empty()) {
        archive.Fail("a track needs a key");
    }
    keys.clear();
    for (const auto& [time, text] : keyTexts) {
        keys.push_back(ParseTrackKey(archive, time, text, ease));
    }
    // The map's order need not be that of time, as with "10" and "9" sorted as text. Stable, so
    // that of "0.5" and "0.50" the later entry counts at that time.
    std::ranges::stable_sort(keys, {}, &Key::time);
}

void AnimationEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, time, argument, asset);
    archive.RequiredField("method", method);
}

float AnimationClip::TimeAfter(float seconds) const {
    // After 5 seconds a clip of length 2 stands at 1 if it loops, else at 2.
    return loop && length > 0 ? Repeat(seconds, length) : std::clamp(seconds, 0.0f, length);
}

void AnimationClip::RaiseEvents(Node& node, std::optional<float> from, float to) const {
    for (const AnimationEvent& event : events) {
        // However many passes of a loop one frame covers, each event is called once.
        const float lastPass = loop && length > 0 ? std::max(std::floor((to - event.time) / length), 0.0f) : 0;
        // With length 2 and an event at 0.5, playing from 1 to 5 gives pass floor(4.5 / 2) = 2 and
        // a due time of 4.5; the passing at 2.5 is dropped.
        const float due = event.time + lastPass * length;
        if (due > to || (from && due <= *from)) {
            continue;
        }

        const MethodArgument argument = event.asset != nullptr ? MethodArgument(event.asset) : event.argument;
        if (!node.CallMethod(event.method, argument)) {
            EngineLog::Error(
                fmt::format("The clip {} calls {}, which no component of {} has", Name(), event.method, node.Path()));
        }
    }
}

void AnimationClip::Describe(Archive& archive) {
    GRIX_FIELDS(archive, length, loop, tracks, events);
    if (archive.IsWriting()) {
        return;
    }

    length = std::max(length, 0.0f);
    for (const AnimationTrack& track : tracks) {
        // The last key is the latest one because the track sorted its keys when it was read.
        length = track.keys.empty() ? length : std::max(length, track.keys.back().time);
    }
    for (const AnimationEvent& event : events) {
        length = std::max(length, event.time);
    }
    // RaiseEvents calls in list order; events at the same time keep the order of the file.
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);
}

}  // namespace grix::engine
