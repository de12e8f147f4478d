; The workbooks and catalogues of earlier releases: the path in the program folder, then
; "<size> <CRC-32>", then the version and the first commit that shipped it. Written by
; installer/make-release-table; do not edit.
!insertmacro Released "System\KOV.sys" "4306 225281171" ; 1.0.0 2018d4c
!insertmacro Released "System\CityList.csv" "31028 1035327333" ; 1.0.0 2018d4c
!insertmacro Released "System\CityList.csv" "89220 -933698687" ; 1.0.0 e67875c
!insertmacro Released "System\CityList.csv" "89220 1994464696" ; 1.0.0 9854e94
!insertmacro Released "System\KOV.sys" "4327 1233566882" ; 1.0.0 4265ade
