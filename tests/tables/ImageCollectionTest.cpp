/*
 * Tests the icon set: each listed name gives an icon with one pixmap per listed size, each with
 * visible drawing, while an unknown name gives a null icon and a null pixmap.
 */
#include "tables/ImageCollection.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using vesk::ImageCollection;

TEST(ImageCollection, EveryIconIsThereAtEverySize)
{
    const ImageCollection images;
    // Fixing the count and both ends of the list catches a name added, dropped or moved at either
    // end.
    ASSERT_EQ(ImageCollection::names().size(), 16);
    EXPECT_EQ(ImageCollection::names().front(), QStringLiteral("open_document"));
    EXPECT_EQ(ImageCollection::names().back(), QStringLiteral("copy_clipboard_lined"));
    for (const QString &name : ImageCollection::names()) {
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = images.icon(name);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes().size(),
                  static_cast<qsizetype>(ImageCollection::sizes.size()));
        for (const int size : ImageCollection::sizes) {
            SCOPED_TRACE(size);
            const QImage image = images.pixmap(name, size).toImage();
            ASSERT_EQ(image.size(), QSize(size, size));
            // A drawn picture, not an empty square: its centre row holds a visible pixel.
            bool drawn = false;
            // Only the middle row is scanned, stopping at the first pixel with non-zero alpha; for
            // a size of 16 that is row 8.
            for (int x = 0; x < size && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, size / 2)) > 0;
            EXPECT_TRUE(drawn);
        }
    }
}

TEST(ImageCollection, AnUnknownNameGivesNothing)
{
    const ImageCollection images;
    EXPECT_TRUE(images.icon(QStringLiteral("no_such_icon")).isNull());
    EXPECT_TRUE(images.pixmap(QStringLiteral("no_such_icon"), 16).isNull());
}

} // namespace
