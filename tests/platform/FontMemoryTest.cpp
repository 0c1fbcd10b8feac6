#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "Windows.h"

#ifdef HV_TEST_FACE_MODULE
namespace {

// Dark pixels of a text drawn black on white in `family`, and whether the
// font the text was drawn in is that family.
struct Drawn {
    int ink = 0;
    bool inFamily = false;
};

Drawn DrawIn(const char* family, const char* text) {
    QImage image(160, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(family, 24);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(image.rect(), Qt::AlignCenter, text);
    }
    Drawn d;
    d.inFamily = QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) d.ink += qGray(image.pixel(x, y)) < 128;
    return d;
}

}  // namespace

TEST(FontMemory, AFaceInAModulesReadOnlyDataIsReadInPlaceAndKeepsTheModuleLoaded) {
    void* module = dlopen(HV_TEST_FACE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto* bytes = static_cast<const unsigned char*>(dlsym(module, "hv_test_face"));
    const auto* size = static_cast<const unsigned long*>(dlsym(module, "hv_test_face_size"));
    ASSERT_TRUE(bytes && size);
    DWORD fonts = 0;
    ASSERT_NE(AddFontMemResourceEx(bytes, static_cast<DWORD>(*size), nullptr, &fonts), nullptr);
    EXPECT_EQ(fonts, 1u);
    // The font database reads the bytes where they are: the module must
    // outlive its last FreeLibrary.
    dlclose(module);
    EXPECT_NE(dlopen(HV_TEST_FACE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
    const Drawn d = DrawIn("Marlett", "abcdef");
    EXPECT_TRUE(d.inFamily);
    EXPECT_GT(d.ink, 50);
}

TEST(FontMemory, AFaceInTheCallersBufferIsCopiedSoTheBufferMayGoAtOnce) {
    QFile file(HV_TEST_SECOND_FACE_FILE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    auto* buffer = new std::vector<char>(contents.begin(), contents.end());
    ASSERT_NE(AddFontMemResourceEx(buffer->data(), static_cast<DWORD>(buffer->size()), nullptr, nullptr), nullptr);
    // No glyph has been read yet: what is drawn below comes from the copy.
    std::fill(buffer->begin(), buffer->end(), '\0');
    delete buffer;
    const Drawn d = DrawIn("Wingdings", "ABCDEF");
    EXPECT_TRUE(d.inFamily);
    EXPECT_GT(d.ink, 50);
}

TEST(FontMemory, BytesThatAreNoFontAreRefusedAndLeaveNoRegistration) {
    static const char notAFont[64] = "not a font at all, but long enough to be read as one";
    DWORD fonts = 7;
    EXPECT_EQ(AddFontMemResourceEx(notAFont, sizeof notAFont, nullptr, &fonts), nullptr);
    EXPECT_EQ(fonts, 0u);
    EXPECT_EQ(AddFontMemResourceEx(nullptr, 100, nullptr, &fonts), nullptr);
}
#endif
