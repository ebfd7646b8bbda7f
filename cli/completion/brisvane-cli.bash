# bash completion for brisvane-cli (install as
# /usr/share/bash-completion/completions/brisvane-cli).
# Files: bash-completion's _filedir when it is there, else plain names.
_brisvane_cli_files() {
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
    elif [[ $1 == -d ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_brisvane_cli() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
    fi

    local top="build show model route dict anagram score finish clues"
    local common="-h --help -q --quiet -v --verbose --version"
    local lang="--language --rules"
    local cmd="" sub="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -*) ;;
            *) if [[ -z $cmd ]]; then cmd=${words[i]}; elif [[ -z $sub ]]; then sub=${words[i]}; fi ;;
        esac
    done

    case $prev in
        --language) COMPREPLY=($(compgen -W "0 2 3 4 5 9 10" -- "$cur")); return ;;
        --search) COMPREPLY=($(compgen -W "route complete" -- "$cur")); return ;;
        --svg|--png|--pdf) _brisvane_cli_files; return ;;
        --cell) return ;;
        --rules|--skb) _brisvane_cli_files skb; return ;;
        --dic) _brisvane_cli_files '@(dic|DIC|txt|TXT)'; return ;;
        --ktd) _brisvane_cli_files ktd; return ;;
        --vej|-o|--output) _brisvane_cli_files; return ;;
        --par) _brisvane_cli_files par; return ;;
        --out) _brisvane_cli_files -d; return ;;
        --forced|--word-file|--list|--verbs|--grid|--headwords) _brisvane_cli_files; return ;;
        --clues) _brisvane_cli_files '@(tsv|txt)'; return ;;
        --pdf) _brisvane_cli_files pdf; return ;;
        --svg) _brisvane_cli_files svg; return ;;
        --png) _brisvane_cli_files png; return ;;
        --ipuz) _brisvane_cli_files ipuz; return ;;
        --memory) _brisvane_cli_files sqlite; return ;;
        --page) COMPREPLY=($(compgen -W "A3 A4 A5 Letter Legal Tabloid" -- "$cur")); return ;;
        --margin|--title|--author|--number) return ;;
        --solution) [[ $cmd == finish ]] && { COMPREPLY=($(compgen -W "page same" -- "$cur")); [[ $cur == -* ]] || return; } ;;
        -n|--count|--seed|-j|--jobs|--max-attempts|--stall-seconds|--capacity|--words|--min|--max|--answers|--attempt-returns|--min-score)
            return ;;
    esac

    local opts
    case $cmd in
        "") COMPREPLY=($(compgen -W "$top $common" -- "$cur")); return ;;
        build) opts="-n --count --out --seed --keep-letters --auto-route --print --max-attempts -j --jobs --timings --stall-seconds --search --min-score --forced --word-file --words --attempt-returns" ;;
        show) opts="--language --svg --png --pdf --blank --cell" ;;
        model) opts="--ktd --vej --skb --dic --par --language --force" ;;
        route)
            case $sub in
                "") COMPREPLY=($(compgen -W "auto show" -- "$cur")); return ;;
                auto) opts="--grid -o --output" ;;
                show) opts="" ;;
            esac ;;
        dict)
            case $sub in
                "") COMPREPLY=($(compgen -W "import info grep has add subtract join new-word remove-word new score" -- "$cur")); return ;;
                import) opts="$lang --drop-unknown -o --output --seed --headwords" ;;
                info|has) opts="$lang" ;;
                grep) opts="$lang --scores --min-score" ;;
                score) opts="$lang -o --output --seed" ;;
                add|subtract|join|new-word|remove-word) opts="$lang --drop-unknown -o --output --in-place --seed" ;;
                new) opts="--capacity -o --output --seed $lang" ;;
            esac ;;
        score) opts="--dic $lang" ;;
        anagram) opts="--dic $lang --min --max --words --answers --given --verbs --list -o --output" ;;
        finish) opts="--clues -o --output --pdf --svg --png --ipuz --page --margin --solution --title --author --number --language --memory --no-memory" ;;
        clues)
            case $sub in
                "") COMPREPLY=($(compgen -W "lookup import export --memory" -- "$cur")); return ;;
                lookup) opts="--language" ;;
                import|export) opts="" ;;
            esac ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$opts -h --help" -- "$cur"))
    else
        case $cmd in
            build) _brisvane_cli_files skb ;;
            show) _brisvane_cli_files ;;
            model) _brisvane_cli_files txt ;;
            dict|route|score) _brisvane_cli_files ;;
            finish) _brisvane_cli_files ;;
            clues) [[ $sub == import ]] && _brisvane_cli_files csv; [[ $sub == export ]] && _brisvane_cli_files csv ;;
        esac
    fi
}
complete -F _brisvane_cli brisvane-cli
