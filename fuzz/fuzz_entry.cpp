// Feeds arbitrary entry texts through validation and, when they pass, one drawing on a small
// real surface, catching the arithmetic faults as the program does.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/GraphDrawing.h"
#include "MemoryPicture.h"

namespace {

// The input holds the five texts separated by line feeds; missing ones are empty.
lomivka::EntryTexts splitTexts(std::string_view input) {
    lomivka::EntryTexts texts;
    std::string* const fields[] = {&texts.a, &texts.xMin, &texts.xMax, &texts.yMin, &texts.yMax};
    for (std::string* field : fields) {
        const std::size_t end = field != fields[4] ? input.find('\n') : std::string_view::npos;
        *field = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);  // glyphs need the font database; lives for the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const lomivka::EntryTexts texts = splitTexts(std::string_view(reinterpret_cast<const char*>(data), size));
    std::int32_t counter = 0;
    try {
        const lomivka::ValidationResult result = lomivka::Validate(texts);
        const auto* input = std::get_if<lomivka::PlotInput>(&result);
        if (!input) return 0;
        lomivka::MemoryPicture picture(67, 45, lomivka::clBlack);
        lomivka::DrawGraph(*input, texts, picture, counter);
        if (!picture.visible()) std::abort();
    } catch (const lomivka::FloatingPointFault&) {
        // Shown in the error box by the program; the command simply ends.
    }
    if (counter > 1) std::abort();  // one drawing advances the counter once at most
    return 0;
}
