/*
 * Checks that a default-constructed main window shows the program's caption.
 */
#include <gtest/gtest.h>

#include "mainwindow/TfmVeskMain.h"

TEST(MainWindow, CarriesTheProgramCaption)
{
    TfmVeskMain window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Normative mineral calculations"));
}
