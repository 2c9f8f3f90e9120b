/*
 * Checks that a QApplication already exists when a test body runs.
 */
#include <gtest/gtest.h>
#include <QApplication>

TEST(Platform, ApplicationRunsOffscreen) { EXPECT_NE(QApplication::instance(), nullptr); }
