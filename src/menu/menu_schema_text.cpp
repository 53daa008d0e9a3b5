#include "menu/menu_schema.hpp"

namespace brivel::menu {

// The application menu: six groups, 81 ids, 20 separators, 52 accelerators, 9 check items.
const std::string_view kMenuSchema = R"json([
  {
    "label": "File",
    "items": [
      {
        "id": "new",
        "label": "New",
        "accelerator": "CmdOrCtrl+N"
      },
      {
        "id": "open",
        "label": "Open…",
        "accelerator": "CmdOrCtrl+O"
      },
      {
        "id": "open-recent",
        "label": "Open Recent"
      },
      {
        "id": "open-storage-workspace",
        "label": "Open Storage Workspace…"
      },
      {
        "id": "import-design-tokens",
        "label": "Import design tokens"
      },
      {
        "type": "separator"
      },
      {
        "id": "save",
        "label": "Save",
        "accelerator": "CmdOrCtrl+S"
      },
      {
        "id": "save-as",
        "label": "Save As…",
        "accelerator": "CmdOrCtrl+Shift+S"
      },
      {
        "type": "separator"
      },
      {
        "id": "export-selection",
        "label": "Export Selection",
        "accelerator": "CmdOrCtrl+Shift+E",
        "sub": [
          {
            "id": "export-png",
            "label": "PNG"
          },
          {
            "id": "export-svg",
            "label": "SVG"
          },
          {
            "id": "export-pptx",
            "label": "PPTX"
          },
          {
            "id": "export-fig",
            "label": ".fig"
          }
        ]
      },
      {
        "type": "separator"
      },
      {
        "id": "autosave",
        "label": "Autosave",
        "checkbox": true
      },
      {
        "id": "close",
        "label": "Close Tab",
        "accelerator": "CmdOrCtrl+W"
      }
    ]
  },
  {
    "label": "Edit",
    "items": [
      {
        "id": "edit.undo",
        "label": "Undo",
        "accelerator": "CmdOrCtrl+Z"
      },
      {
        "id": "edit.redo",
        "label": "Redo",
        "accelerator": "CmdOrCtrl+Shift+Z"
      },
      {
        "type": "separator"
      },
      {
        "id": "copy",
        "label": "Copy",
        "accelerator": "CmdOrCtrl+C"
      },
      {
        "id": "cut",
        "label": "Cut",
        "accelerator": "CmdOrCtrl+X"
      },
      {
        "id": "paste",
        "label": "Paste",
        "accelerator": "CmdOrCtrl+V"
      },
      {
        "id": "paste-to-replace",
        "label": "Paste to replace",
        "accelerator": "CmdOrCtrl+Shift+R"
      },
      {
        "id": "selection.duplicate",
        "label": "Duplicate",
        "accelerator": "CmdOrCtrl+D"
      },
      {
        "id": "selection.delete",
        "label": "Delete",
        "accelerator": "Backspace"
      },
      {
        "id": "selection.rename",
        "label": "Rename Selection…",
        "accelerator": "CmdOrCtrl+R"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.selectAll",
        "label": "Select All",
        "accelerator": "CmdOrCtrl+A"
      },
      {
        "id": "selection.selectInverse",
        "label": "Select Inverse",
        "accelerator": "CmdOrCtrl+Shift+A"
      }
    ]
  },
  {
    "label": "View",
    "items": [
      {
        "id": "view.zoom100",
        "label": "Zoom to 100%"
      },
      {
        "id": "view.zoomFit",
        "label": "Zoom to Fit"
      },
      {
        "id": "view.zoomSelection",
        "label": "Zoom to Selection"
      },
      {
        "id": "zoom-in",
        "label": "Zoom In",
        "accelerator": "CmdOrCtrl+="
      },
      {
        "id": "zoom-out",
        "label": "Zoom Out",
        "accelerator": "CmdOrCtrl+-"
      },
      {
        "type": "separator"
      },
      {
        "id": "view-split-right",
        "label": "Split Right"
      },
      {
        "id": "view-split-down",
        "label": "Split Down"
      },
      {
        "type": "separator"
      },
      {
        "id": "view-rulers",
        "label": "Rulers",
        "checkbox": true
      },
      {
        "id": "view-multiplayer-cursors",
        "label": "Multiplayer Cursors",
        "checkbox": true
      },
      {
        "type": "separator"
      },
      {
        "id": "theme",
        "label": "Theme",
        "sub": [
          {
            "id": "theme-light",
            "label": "Light",
            "checkbox": true
          },
          {
            "id": "theme-dark",
            "label": "Dark",
            "checkbox": true
          },
          {
            "id": "theme-auto",
            "label": "Auto",
            "checkbox": true
          }
        ]
      },
      {
        "type": "separator"
      },
      {
        "id": "preferences",
        "label": "Preferences",
        "sub": [
          {
            "id": "snap-geometry",
            "label": "Snap to Geometry",
            "checkbox": true
          },
          {
            "id": "snap-objects",
            "label": "Snap to Objects",
            "checkbox": true
          },
          {
            "id": "snap-pixel-grid",
            "label": "Snap to Pixel Grid",
            "checkbox": true
          },
          {
            "type": "separator"
          },
          {
            "id": "settings",
            "label": "Settings…",
            "accelerator": "CmdOrCtrl+,"
          }
        ]
      },
      {
        "type": "separator"
      },
      {
        "id": "toggle-ui",
        "label": "Toggle UI",
        "accelerator": "CmdOrCtrl+\\"
      },
      {
        "type": "separator"
      },
      {
        "id": "dev-tools",
        "label": "Developer Tools",
        "accelerator": "CmdOrCtrl+Alt+I"
      }
    ]
  },
  {
    "label": "Object",
    "items": [
      {
        "id": "selection.group",
        "label": "Group Selection",
        "accelerator": "CmdOrCtrl+G"
      },
      {
        "id": "selection.frameSelection",
        "label": "Frame Selection",
        "accelerator": "CmdOrCtrl+Alt+G"
      },
      {
        "id": "selection.ungroup",
        "label": "Ungroup Selection",
        "accelerator": "CmdOrCtrl+Shift+G"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.toggleMask",
        "label": "Use as Mask",
        "accelerator": "CmdOrCtrl+Alt+M"
      },
      {
        "id": "selection.toggleVisibility",
        "label": "Show/Hide",
        "accelerator": "CmdOrCtrl+Shift+H"
      },
      {
        "id": "selection.toggleLock",
        "label": "Lock/Unlock",
        "accelerator": "CmdOrCtrl+Shift+L"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.flipHorizontal",
        "label": "Flip Horizontal",
        "accelerator": "Shift+H"
      },
      {
        "id": "selection.flipVertical",
        "label": "Flip Vertical",
        "accelerator": "Shift+V"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.booleanUnion",
        "label": "Union selection",
        "accelerator": "Alt+Shift+U"
      },
      {
        "id": "selection.booleanSubtract",
        "label": "Subtract selection",
        "accelerator": "Alt+Shift+S"
      },
      {
        "id": "selection.booleanIntersect",
        "label": "Intersect selection",
        "accelerator": "Alt+Shift+I"
      },
      {
        "id": "selection.booleanExclude",
        "label": "Exclude selection",
        "accelerator": "Alt+Shift+E"
      },
      {
        "id": "selection.flatten",
        "label": "Flatten",
        "accelerator": "Alt+Shift+F"
      },
      {
        "id": "selection.outlineText",
        "label": "Outline text"
      },
      {
        "id": "selection.outlineStroke",
        "label": "Outline stroke"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.createComponent",
        "label": "Create Component",
        "accelerator": "CmdOrCtrl+Alt+K"
      },
      {
        "id": "selection.createComponentSet",
        "label": "Create Component Set",
        "accelerator": "CmdOrCtrl+Shift+K"
      },
      {
        "id": "selection.createInstance",
        "label": "Create Instance"
      },
      {
        "id": "selection.goToMainComponent",
        "label": "Go to Main Component"
      },
      {
        "id": "selection.detachInstance",
        "label": "Detach Instance",
        "accelerator": "CmdOrCtrl+Alt+B"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.bringForward",
        "label": "Bring Forward",
        "accelerator": "CmdOrCtrl+]"
      },
      {
        "id": "selection.bringToFront",
        "label": "Bring to Front",
        "accelerator": "]"
      },
      {
        "id": "selection.sendBackward",
        "label": "Send Backward",
        "accelerator": "CmdOrCtrl+["
      },
      {
        "id": "selection.sendToBack",
        "label": "Send to Back",
        "accelerator": "["
      }
    ]
  },
  {
    "label": "Text",
    "items": [
      {
        "id": "text.bold",
        "label": "Bold",
        "accelerator": "CmdOrCtrl+B"
      },
      {
        "id": "text.italic",
        "label": "Italic",
        "accelerator": "CmdOrCtrl+I"
      },
      {
        "id": "text.underline",
        "label": "Underline",
        "accelerator": "CmdOrCtrl+U"
      }
    ]
  },
  {
    "label": "Arrange",
    "items": [
      {
        "id": "selection.wrapInAutoLayout",
        "label": "Wrap in Auto Layout",
        "accelerator": "Shift+A"
      },
      {
        "type": "separator"
      },
      {
        "id": "arrange.align-left",
        "label": "Align Left",
        "accelerator": "Alt+A"
      },
      {
        "id": "arrange.align-center",
        "label": "Align Center",
        "accelerator": "Alt+H"
      },
      {
        "id": "arrange.align-right",
        "label": "Align Right",
        "accelerator": "Alt+D"
      },
      {
        "type": "separator"
      },
      {
        "id": "arrange.align-top",
        "label": "Align Top",
        "accelerator": "Alt+W"
      },
      {
        "id": "arrange.align-middle",
        "label": "Align Middle",
        "accelerator": "Alt+V"
      },
      {
        "id": "arrange.align-bottom",
        "label": "Align Bottom",
        "accelerator": "Alt+S"
      },
      {
        "type": "separator"
      },
      {
        "id": "selection.distributeHorizontal",
        "label": "Distribute Horizontal Spacing"
      },
      {
        "id": "selection.distributeVertical",
        "label": "Distribute Vertical Spacing"
      }
    ]
  }
])json";

}  // namespace brivel::menu
