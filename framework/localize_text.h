// LocalizeText: sits beside a text label and shows a key's translation, or a text given directly,
// in the current language's font; refreshed when the language changes.
#pragma once

#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/devices.h"

namespace Fennick::Platform {
class Text;
}

namespace Fennick::Framework {

class LocalizeText : public Platform::Cloneable<LocalizeText> {
public:
    struct SceneRefs {
        std::string key;
        Platform::Text* text = nullptr;  // none: the label on the same object
        std::optional<Platform::FontFace> fixedFont;
    };

    LocalizeText() = default;
    explicit LocalizeText(SceneRefs refs)
        : _key(std::move(refs.key)), _text(refs.text), _fixedFont(std::move(refs.fixedFont)) {}

    const std::string& Key() const { return _key; }
    bool IsUsingTextDirectly() const { return _isUsingTextDirectly; }
    void SetKey(std::string newKey);
    void SetText(const std::string& newText);
    void OnLanguageChanged();

    void RemapReferences(const Platform::CloneMap& map) override;

protected:
    void Awake() override { EnsureText(); }
    void Start() override { OnLanguageChanged(); }

private:
    bool EnsureText();

    std::string _key;
    Platform::Text* _text = nullptr;
    std::optional<Platform::FontFace> _fixedFont;
    bool _isUsingTextDirectly = false;
};

}  // namespace Fennick::Framework
