object MainForm: TMainForm
  Left = 200
  Top = 104
  Width = 1000
  Height = 700
  Caption = 'Panelpad'
  Color = clAppWorkSpace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsNormal
  Menu = MainMenu2
  Position = poScreenCenter
  WindowState = wsMaximized
  object Toolbar: TPanel
    Left = 0
    Top = 0
    Width = 792
    Height = 29
    Align = alTop
    TabOrder = 1
    object NewTB: TSpeedButton
      Left = 8
      Top = 4
      Width = 23
      Height = 22
      Hint = 'New (Ctrl+N)'
      ShowHint = True
      OnClick = New1Click
    end
    object OpenTB: TSpeedButton
      Left = 32
      Top = 4
      Width = 23
      Height = 22
      Hint = 'Open (Ctrl+O)'
      ShowHint = True
      OnClick = Open1Click
    end
    object SaveTB: TSpeedButton
      Left = 56
      Top = 4
      Width = 23
      Height = 22
      Hint = 'Save (Ctrl+S)'
      ShowHint = True
      OnClick = Save1Click
    end
    object CutTB: TSpeedButton
      Left = 84
      Top = 4
      Width = 23
      Height = 22
      Hint = 'Cut (Ctrl+X)'
      ShowHint = True
      OnClick = Cut1Click
    end
    object CopyTB: TSpeedButton
      Left = 108
      Top = 4
      Width = 23
      Height = 22
      Hint = 'Copy (Ctrl+C)'
      ShowHint = True
      OnClick = Copy1Click
    end
    object PasteTB: TSpeedButton
      Left = 132
      Top = 4
      Width = 23
      Height = 22
      Hint = 'Paste (Ctrl+V)'
      ShowHint = True
      OnClick = Paste1Click
    end
  end
  object ComponentBar: TScrollBox
    Left = 0
    Top = 29
    Width = 96
    Height = 485
    Align = alLeft
    BorderStyle = bsNone
    TabOrder = 0
    object BNone: TSpeedButton
      Left = 4
      Top = 4
      Width = 28
      Height = 28
      Hint = 'Select (no control to place)'
      GroupIndex = 1
      Down = True
      ShowHint = True
    end
  end
  object StatusBar: TPanel
    Left = 0
    Top = 514
    Width = 792
    Height = 19
    Align = alBottom
    Alignment = taLeftJustify
    BevelOuter = bvLowered
    TabOrder = 3
  end
  object RightDock: TPanel
    Left = 732
    Top = 29
    Width = 260
    Height = 485
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 4
    object DockSplitter: TPanel
      Left = 0
      Top = 0
      Width = 4
      Height = 485
      Cursor = crHSplit
      Align = alLeft
      BevelOuter = bvNone
      TabOrder = 0
    end
  end
  object Board: TScrollBox
    Left = 96
    Top = 29
    Width = 476
    Height = 485
    Align = alClient
    BorderStyle = bsNone
    Color = clAppWorkSpace
    TabOrder = 2
    object BasePanel: TPanel
      Left = 0
      Top = 0
      Width = 340
      Height = 252
      BevelOuter = bvNone
      Color = clWhite
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'Times New Roman'
      Font.Style = []
      ParentFont = False
      TabOrder = 0
    end
    object BoardGrip: TPanel
      Left = 340
      Top = 252
      Width = 8
      Height = 8
      Cursor = crSizeNWSE
      Hint = 'Drag to size the panel'
      BevelOuter = bvNone
      Color = clGray
      ShowHint = True
      TabOrder = 1
    end
  end
  object MainMenu2: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object New1: TMenuItem
        Caption = '&New'
        ShortCut = 16462
        OnClick = New1Click
      end
      object Open1: TMenuItem
        Caption = '&Open...'
        ShortCut = 16463
        OnClick = Open1Click
      end
      object Save1: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = Save1Click
      end
      object SaveAs1: TMenuItem
        Caption = 'Save &As...'
        ShortCut = 24659
        OnClick = Save1Click
      end
      object Exportpicture1: TMenuItem
        Caption = 'Export &picture...'
        OnClick = Exportpicture1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object N5: TMenuItem
        Caption = '-'
        Visible = False
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = Exit1Click
      end
    end
    object Edit1: TMenuItem
      Caption = '&Edit'
      object Undo1: TMenuItem
        Caption = '&Undo'
        Enabled = False
        ShortCut = 16474
        OnClick = Undo1Click
      end
      object Redo1: TMenuItem
        Caption = '&Redo'
        Enabled = False
        ShortCut = 16473
        OnClick = Redo1Click
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object Cut1: TMenuItem
        Caption = 'Cu&t'
        ShortCut = 16472
        OnClick = Cut1Click
      end
      object Copy1: TMenuItem
        Caption = '&Copy'
        ShortCut = 16451
        OnClick = Copy1Click
      end
      object Paste1: TMenuItem
        Caption = '&Paste'
        ShortCut = 16470
        OnClick = Paste1Click
      end
      object Delete1: TMenuItem
        Caption = '&Delete'
        ShortCut = 46
        OnClick = Delete1Click
      end
      object Selectall1: TMenuItem
        Caption = 'Select &all'
        ShortCut = 16449
        OnClick = Selectall1Click
      end
      object Selectnone1: TMenuItem
        Caption = 'Select &none'
        OnClick = Selectnone1Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Editmode1: TMenuItem
        Caption = '&Edit mode'
        Checked = True
        OnClick = Editmode1Click
      end
    end
    object Format1: TMenuItem
      Caption = 'F&ormat'
      object Align1: TMenuItem
        Caption = '&Align'
        object AlignLefts1: TMenuItem
          Caption = '&Lefts'
          Tag = 0
          OnClick = AlignClick
        end
        object AlignCentres1: TMenuItem
          Caption = '&Centres'
          Tag = 1
          OnClick = AlignClick
        end
        object AlignRights1: TMenuItem
          Caption = '&Rights'
          Tag = 2
          OnClick = AlignClick
        end
        object AlignTops1: TMenuItem
          Caption = '&Tops'
          Tag = 3
          OnClick = AlignClick
        end
        object AlignMiddles1: TMenuItem
          Caption = '&Middles'
          Tag = 4
          OnClick = AlignClick
        end
        object AlignBottoms1: TMenuItem
          Caption = '&Bottoms'
          Tag = 5
          OnClick = AlignClick
        end
      end
      object Makesamesize1: TMenuItem
        Caption = 'Make same &size'
        object SameWidth1: TMenuItem
          Caption = '&Width'
          Tag = 6
          OnClick = AlignClick
        end
        object SameHeight1: TMenuItem
          Caption = '&Height'
          Tag = 7
          OnClick = AlignClick
        end
        object SameSize1: TMenuItem
          Caption = '&Size'
          Tag = 8
          OnClick = AlignClick
        end
      end
      object Spaceevenly1: TMenuItem
        Caption = 'Space &evenly'
        object SpaceAcross1: TMenuItem
          Caption = '&Across'
          Tag = 9
          OnClick = AlignClick
        end
        object SpaceDown1: TMenuItem
          Caption = '&Down'
          Tag = 10
          OnClick = AlignClick
        end
      end
      object Centreinpanel1: TMenuItem
        Caption = '&Centre in panel'
        object CentreHorizontally1: TMenuItem
          Caption = '&Horizontally'
          Tag = 11
          OnClick = AlignClick
        end
        object CentreVertically1: TMenuItem
          Caption = '&Vertically'
          Tag = 12
          OnClick = AlignClick
        end
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Aligntogrid1: TMenuItem
        Caption = 'Align to &grid'
        OnClick = Aligntogrid1Click
      end
      object Sendtoback1: TMenuItem
        Caption = '&Send to back'
        OnClick = Sendtoback1Click
      end
      object BringtoFront1: TMenuItem
        Caption = '&Bring to Front'
        OnClick = BringtoFront1Click
      end
      object N6: TMenuItem
        Caption = '-'
      end
      object Lockcontrols1: TMenuItem
        Caption = '&Lock controls'
        OnClick = Lockcontrols1Click
      end
    end
    object View1: TMenuItem
      Caption = '&View'
      object Showgrid1: TMenuItem
        Caption = 'Show &grid'
        OnClick = ViewOptionClick
      end
      object Snaptogridpoints1: TMenuItem
        Caption = 'Snap to grid &points'
        OnClick = ViewOptionClick
      end
      object Snaplines1: TMenuItem
        Caption = 'Snap&lines'
        OnClick = ViewOptionClick
      end
      object N7: TMenuItem
        Caption = '-'
      end
      object Inspector1: TMenuItem
        Caption = '&Inspector'
        ShortCut = 122
        OnClick = Inspector1Click
      end
    end
  end
  object OpenDialog: TOpenDialog
    DefaultExt = 'pnl'
    Filter = 'Panels and panel text (*.pnl, *.txt)|*.pnl;*.txt|Panels (*.pnl)|*.pnl|Panel text (*.txt)|*.txt|All files (*)|*'
  end
  object SaveDialog: TSaveDialog
    DefaultExt = 'pnl'
    Filter = 'Panels (*.pnl)|*.pnl|Panel text (*.txt)|*.txt'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object ExportDialog: TSaveDialog
    DefaultExt = 'png'
    Filter = 'PNG pictures (*.png)|*.png'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Export picture'
  end
  object Planora1: TPlanora
    BaseControl = BasePanel
    EditMode = True
    GrabHandleKind = gkHighContrast
    GridX = 8
    GridY = 8
    KeySupportOptions.A = ksoCtrl
    KeySupportOptions.C = ksoCtrl
    KeySupportOptions.Del = ksoActive
    KeySupportOptions.Ins = ksoActive
    KeySupportOptions.N = ksoNotActive
    KeySupportOptions.V = ksoCtrl
    KeySupportOptions.X = ksoCtrl
    KeySupportOptions.Y = ksoCtrl
    KeySupportOptions.Z = ksoCtrl
    Options = [planoraProportionalSizing, planoraSnapToGrid, planoraUndoNudgesAndZOrder, planoraAlignMenus, planoraPrimaryMark]
    UndoLimit = 255
    Version = '2.0.10.26'
    OnInsertQuery = Planora1InsertQuery
    OnPopulateDesignerMenu = Planora1PopulateDesignerMenu
    OnUndoChange = Planora1UndoChange
    OnSelectionChange = Planora1SelectionChange
    OnDragFeedback = Planora1DragFeedback
    OnReadError = Planora1ReadError
  end
end
