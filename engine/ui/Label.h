/*
 * Holds the text, font name, size and alignment of a text graphic and hands them to a draw item.
 * FillDrawItem points the item's string views at the strings kept here, so a later SetText or
 * SetFont makes those views stale.
 */
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Text drawn in its rect. Rich-text tags (<color=#fff>, <b>, <size=40>, ...) stay in the text;
// the presenter interprets them when richText is on.
class Label : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    const std::string& Font() const { return _font; }
    void SetFont(std::string name) { _font = std::move(name); }
    bool RichText() const { return _richText; }
    void SetRichText(bool value) { _richText = value; }

    void FillDrawItem(UiDrawItem& item) const override;

    template <class Archive>
    void Fields(Archive& ar) {
        Graphic::Fields(ar);
        ar.Field("text", _text);
        ar.Field("fontSize", _fontSize);
        ar.Field("alignment", _alignment);
        ar.Field("font", _font);
        ar.Field("richText", _richText);
        // The archive writes the field directly, past the setter. Running the value through it
        // here turns a stored size of -5 into 0.
        SetFontSize(_fontSize);
    }

private:
    std::string _text;
    std::string _font;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    bool _richText = true;
};

}  // namespace engine
