#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

/// The values for a text's "{name}" placeholders. Names are case-sensitive.
class IStringReplaceParameters {
public:
    virtual ~IStringReplaceParameters() = default;

    virtual std::optional<std::string> GetParameterValue(std::string_view parameterName) const = 0;

    /// The number behind a numeric parameter, which chooses the plural form.
    virtual std::optional<int> GetNumericParameterValue(std::string_view parameterName) const = 0;
};

/// A plain set of parameters. A name may be both a text and a number; the text is then what is shown.
class StringReplaceParameters : public IStringReplaceParameters {
public:
    // Adding a name twice is a programming error and throws.
    void AddParameter(std::string_view key, std::string_view value);
    void AddParameter(std::string_view key, int value);
    void AddParameters(const StringReplaceParameters& other);

    /// A number that is shown as `stringValue`, say coloured or as a percentage.
    void AddParameter(std::string_view key, int value, std::string_view stringValue);

    void AddOrReplaceParameter(std::string_view key, std::string_view value);
    void AddOrReplaceParameter(std::string_view key, int value);
    void Clear();

    std::optional<std::string> GetParameterValue(std::string_view parameterName) const override;
    std::optional<int> GetNumericParameterValue(std::string_view parameterName) const override;

private:
    struct NumericParam {
        int value = 0;
        std::string stringValue;
    };

    std::map<std::string, std::string, std::less<>> stringParameters;
    std::map<std::string, NumericParam, std::less<>> numericParameters;
};

/// Several sets asked in order; the first answer wins. It borrows the sets, and skips null ones.
class CompositeStringReplaceParameters : public IStringReplaceParameters {
public:
    using Sets = std::span<const IStringReplaceParameters* const>;

    CompositeStringReplaceParameters() = default;
    explicit CompositeStringReplaceParameters(const IStringReplaceParameters* first,
                                              const IStringReplaceParameters* second = nullptr);
    explicit CompositeStringReplaceParameters(Sets sets);
    CompositeStringReplaceParameters(const IStringReplaceParameters* first, Sets rest);

    std::optional<std::string> GetParameterValue(std::string_view parameterName) const override;
    std::optional<int> GetNumericParameterValue(std::string_view parameterName) const override;

private:
    std::vector<const IStringReplaceParameters*> paramsCollection;
};

}  // namespace grix
