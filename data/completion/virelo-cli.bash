# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for virelo-cli: commands, their options, the values of --tag, --format,
# --to and --columns, and file names for PATHs and FILE values.

# File names through bash-completion's _filedir where it is loaded; plain compgen otherwise.
_virelo_cli_files() {
  if declare -F _filedir >/dev/null; then
    _filedir "$@"
  elif [[ "$1" == -d ]]; then
    COMPREPLY=($(compgen -d -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}

_virelo_cli() {
  local cur prev words cword
  if declare -F _init_completion >/dev/null; then
    _init_completion || return
  else
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
  fi

  local global="--help -h --version --settings --recurse -q --quiet --files-from -0 --null --id3v1-encoding"
  local commands="list settings write export rename mkdirs case clean-names copy sync remove remove-non-id3 clean-v1 delete picture"
  local common="--help -h --tag --keep-times --no-keep-times"
  local dryrun="--dry-run"
  local columns="FileName Title Artist Album Year Comment Track Genre FilePath TagInfo FileSize HeaderPosition Length MPEGVersion Bitrate Frequency Mode Frames CRC Copyright Original Emphasis Lyrics Picture Status"

  local command="" i
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      --settings|--files-from|--id3v1-encoding) ((i++)) ;;
      -*) ;;
      *) command="${words[i]}"; break ;;
    esac
  done

  case "$prev" in
    --settings|--files-from|--output|--lyrics-file|--set)
      _virelo_cli_files; return ;;
    --root|--extract)
      _virelo_cli_files -d; return ;;
    --id3v1-encoding)
      COMPREPLY=($(compgen -W "ISO-8859-1 WINDOWS-1252 ISO-8859-15 WINDOWS-1250 ISO-8859-2 WINDOWS-1251 KOI8-R KOI8-U CP866 WINDOWS-1253 WINDOWS-1254 WINDOWS-1257 WINDOWS-1255 WINDOWS-1256 WINDOWS-1258 TIS-620 SHIFT_JIS CP932 EUC-JP GBK GB18030 BIG5 CP949 UTF-8" -- "$cur")); return ;;
    --tag)
      case "$command" in
        list) COMPREPLY=($(compgen -W "v1 v2 v1,v2 v2,v1" -- "$cur")) ;;
        export|mkdirs) COMPREPLY=($(compgen -W "v1 v2" -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W "v1 v2 lyrics" -- "$cur")) ;;
      esac
      return ;;
    --format)
      if [[ "$command" == list || "$command" == export ]]; then
        COMPREPLY=($(compgen -W "text json" -- "$cur"))
      fi
      return ;;
    --to)
      COMPREPLY=($(compgen -W "v1 v2" -- "$cur")); return ;;
    --columns)
      COMPREPLY=($(compgen -W "$columns" -- "$cur")); return ;;
    --title|--artist|--album|--year|--comment|--genre|--track|--dir-format|--lyrics|--leading-zeros|--fields|--filter)
      return ;;
  esac

  if [[ -z "$command" ]]; then
    if [[ "$cur" == -* ]]; then
      COMPREPLY=($(compgen -W "$global" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    fi
    return
  fi

  if [[ "$cur" == -* ]]; then
    local options
    case "$command" in
      list) options="--help -h --tag --columns --format --filter" ;;
      settings) options="--help -h --list --save" ;;
      write) options="$common $dryrun --title --artist --album --year --comment --genre --track --format --dir-format --root --lyrics --lyrics-file" ;;
      export) options="$common --output --columns --format" ;;
      rename) options="$common $dryrun --format --dir-format --leading-zeros --append-bitrate --append-mode" ;;
      mkdirs) options="$common $dryrun --dir-format" ;;
      copy) options="$common $dryrun --to --fields" ;;
      delete) options="$common $dryrun --yes" ;;
      picture) options="--help -h $dryrun --keep-times --no-keep-times --set --extract --remove" ;;
      *) options="$common $dryrun" ;;
    esac
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
    return
  fi
  _virelo_cli_files
}

complete -F _virelo_cli virelo-cli
