// Identifiers of the program's resources and of the main window's controls.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDR_MAINICON 130
#define IDI_SPARE 131

#define IDM_ABOUTBOX 0x0010

#define IDC_EDIT_SOURCE 1000
#define IDC_EDIT_RESULT 1001
#define IDC_EDIT_WIDTH 1002
#define IDC_BUTTON_COPY 1004
#define IDC_SLIDER_WIDTH 1007
#define IDC_CHECK_SELECTION_ONLY 1012
#define IDC_BUTTON_RESULT_TO_SOURCE 1014
#define IDC_BUTTON_CLEAR_SOURCE 1015

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
