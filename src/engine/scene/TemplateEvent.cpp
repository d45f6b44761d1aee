/*
 * Turns the text a template gives for an event into method calls, and makes them when the event
 * fires. Targets are looked up and arguments checked while the template is read, so MakeCalls only
 * has to go through the finished list.
 */
#include "engine/scene/TemplateEvent.h"

#include "base/Strings.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {
namespace {

/// Reads "Method", "Method(argument)", "Class.Method" or "#Node.Method".
TemplateCall ResolveCall(Archive& archive, const TemplateScope& scope, std::string_view text,
                         const MethodArgument& example) {
    TemplateCall call;
    const std::size_t bracket = text.find('(');
    if (bracket != text.npos) {
        if (!text.ends_with(')')) {
            archive.Fail(fmt::format("\")\" is missing in {}", text));
        }
        // For "SelectTab(2)" the bracket is at 9 and the size is 12, which leaves 1 character,
        // "2".
        call.argument = Trim(text.substr(bracket + 1, text.size() - bracket - 2));
    }
    const std::string name = Trim(text.substr(0, bracket));
    const std::size_t dot = name.rfind('.');
    // Without a dot, npos + 1 wraps to 0 and the whole name is the method. "#Sound.Play" splits
    // into "#Sound" and "Play".
    call.method = name.substr(dot + 1);

    // Candidates without the method are passed over and the first callable one wins.
    for (Component* component : scope.Candidates(archive, dot == name.npos ? "" : name.substr(0, dot))) {
        const auto match = Methods::Find(*component, call.method, call.argument ? *call.argument : example);
        if (match == Methods::Match::WrongArgument) {
            archive.Fail(fmt::format("{}.{} takes another argument", component->TypeName(), call.method));
        }
        if (match == Methods::Match::Callable) {
            call.target = component;
            return call;
        }
    }
    archive.Fail(fmt::format("no enclosing component has the method {}", name));
}

}  // namespace

void TemplateCall::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target, method, argument);
}

void TemplateCalls::TransferCalls(Archive& archive, const MethodArgument& example) {
    const TemplateScope* scope = archive.FindContext<const TemplateScope>();
    // Without a template scope there is no text to resolve, so the finished calls are transferred
    // as they are.
    if (scope == nullptr) {
        archive.Value(calls);
        return;
    }

    std::string text;
    archive.Scalar(text);
    calls.clear();
    for (const std::string& call : Split(text, ';', SplitOptions::TrimAndRemoveEmpty)) {
        calls.push_back(ResolveCall(archive, *scope, call, example));
    }
}

void TemplateCalls::MakeCalls(const MethodArgument& argument) const {
    // Goes through a copy, because a called method may clear or refill this list. Calls whose
    // target was destroyed are skipped.
    for (const TemplateCall& call : std::vector(calls)) {
        if (call.target) {
            Methods::Call(*call.target, call.method, call.argument ? *call.argument : argument);
        }
    }
}

}  // namespace grix::engine
