#include <gtest/gtest.h>
#include "desktop/editor/CardloomDlg.h"
